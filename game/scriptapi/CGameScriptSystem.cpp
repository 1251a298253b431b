#include "game/scriptapi/CGameScriptSystem.h"

#include "app/HGE.h"
#include "core/StringEdict.h"
#include "effects/CEffectSoundPlayer.h"
#include "script/CScriptSystem.h"

#include <lua.hpp>

namespace
{

/// PlaySound(resource [, effect [, track]]). Every argument is read before a C++ object exists: a Lua argument
/// error unwinds with longjmp, which must not pass frames holding objects.
int PlaySoundFunction(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count < 1 || count > 3)
        return 0;
    const char* resource = luaL_optstring(state, 1, "");
    const char* effect = count >= 2 ? luaL_optstring(state, 2, "") : "";
    bool track = true;
    if (count == 3 && lua_type(state, 3) == LUA_TBOOLEAN)
        track = lua_toboolean(state, 3) != 0;
    if (!*resource)
        return 0;
    CEffectSoundPlayer::Get().PlaySoundEffect(ResourceName(resource), Name(effect), track, true);
    return 0;
}

/// GetMousePosition(): x, y in window pixels; 0, 0 without a mouse.
int GetMousePositionFunction(lua_State* state)
{
    float x = 0.0f;
    float y = 0.0f;
    if (HGE* engine = CreateEngineInterface(kHgeVersion))
        engine->GetMousePos(&x, &y);
    lua_pushnumber(state, x);
    lua_pushnumber(state, y);
    return 2;
}

} // namespace

void CGameScriptSystem::Initialize()
{
    CScriptSystem* scripts = CScriptSystem::Instance();
    scripts->RegisterFunction({"PlaySound", &PlaySoundFunction});
    scripts->RegisterFunction({"GetMousePosition", &GetMousePositionFunction});
}
