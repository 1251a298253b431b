/*
 * Keeps two process-wide hook tables (UserInterface and Play) that host code sets and script
 * functions read, and registers the global GetDeveloperLevel plus the tables RushBlocker and
 * HiddenObject. The script functions look up the Play hooks on every call, so hooks set after
 * registration still take effect. A missing hook yields 0 or does nothing.
 */
#include "script/ScriptHooks.h"

#include "core/CSettingsManager.h"
#include "core/SettingsSection.h"
#include "script/CoreModules.h"

#include <lua.hpp>

namespace ScriptHooks
{

namespace
{

// Function-local static, built on first use. SetUserInterface replaces the whole table by copying
// it.
UserInterface& UserInterfaceHooks()
{
    static UserInterface hooks;
    return hooks;
}

Play& PlayHooks()
{
    static Play hooks;
    return hooks;
}

} // namespace

void SetUserInterface(const UserInterface& hooks)
{
    UserInterfaceHooks() = hooks;
}

const UserInterface& GetUserInterface()
{
    return UserInterfaceHooks();
}

void SetPlay(const Play& hooks)
{
    PlayHooks() = hooks;
}

const Play& GetPlay()
{
    return PlayHooks();
}

} // namespace ScriptHooks

unsigned GetDeveloperLevel()
{
    // Reads "developer" from section "game" of the merged view. A missing section or parameter
    // leaves the level at 0.
    const Settings::Section* section = CSettingsManager::Instance()->FindSection(Name("game"), Settings::CURRENT);
    unsigned level = 0;
    if (section)
        section->GetUnsigned(Name("developer"), level);
    return level;
}

namespace
{

int ScriptGetDeveloperLevel(lua_State* state)
{
    lua_pushnumber(state, static_cast<lua_Number>(GetDeveloperLevel()));
    return 1;
}

int ResetRushBlocker(lua_State*)
{
    // A null hook makes the call do nothing.
    if (void (*reset)() = ScriptHooks::GetPlay().resetRushBlocker)
        reset();
    return 0;
}

int PushTime(lua_State* state, float (*time)())
{
    // A null hook reads as 0.
    lua_pushnumber(state, time ? static_cast<lua_Number>(time()) : 0.0);
    return 1;
}

int GetCollectHoldTime(lua_State* state)
{
    return PushTime(state, ScriptHooks::GetPlay().collectHoldTime);
}

int GetCollectEffectTime(lua_State* state)
{
    return PushTime(state, ScriptHooks::GetPlay().collectEffectTime);
}

/// Makes the global table `name` holding the functions.
void RegisterTable(lua_State* state, const char* name, const luaL_Reg* functions)
{
    lua_newtable(state);
    // No upvalues. The array must end with the null entry that stops luaL_setfuncs.
    luaL_setfuncs(state, functions, 0);
    lua_setglobal(state, name);
}

} // namespace

namespace CoreModules
{

void RegisterDeveloperLevel(lua_State* state)
{
    lua_register(state, "GetDeveloperLevel", &ScriptGetDeveloperLevel);
}

void RegisterRushBlocker(lua_State* state)
{
    static const luaL_Reg kFunctions[] = {{"Reset", &ResetRushBlocker}, {nullptr, nullptr}};
    RegisterTable(state, "RushBlocker", kFunctions);
}

void RegisterHiddenObject(lua_State* state)
{
    static const luaL_Reg kFunctions[] = {{"GetCollectHoldTime", &GetCollectHoldTime},
                                          {"GetCollectEffectTime", &GetCollectEffectTime},
                                          {nullptr, nullptr}};
    RegisterTable(state, "HiddenObject", kFunctions);
}

} // namespace CoreModules
