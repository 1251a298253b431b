#include "game/flow/GameScriptCalls.h"

#include "script/CScriptSystem.h"
#include "script/LuaBindingSupport.h"

#include <vector>

namespace
{
// Runs inside the protected call: the name below the arguments becomes the global it names, then the call, so that
// a metamethod failing on the lookup is an error of the call too.
int CallNamedGlobal(lua_State* state)
{
    lua_getglobal(state, lua_tostring(state, 1));
    lua_replace(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}
} // namespace

bool CallLuaFunction(lua_State* state, const char* name, int argumentCount)
{
    if (!state)
        return LuaBinding::ContainedCall(nullptr, name, LuaBinding::CallBody(), LuaBinding::ResultTaker());
    const int available = lua_gettop(state);
    const int count = argumentCount < 0 ? 0 : (argumentCount > available ? available : argumentCount);
    const int base = available - count;
    // The arguments wait off the stack, so that a failed call leaves it as it was below them.
    std::vector<luabind::object> arguments;
    arguments.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i)
        arguments.emplace_back(luabind::from_stack(state, base + i));
    lua_settop(state, base);
    return LuaBinding::ContainedCall(
        state, name,
        [&] {
            lua_pushcfunction(state, &CallNamedGlobal);
            lua_pushstring(state, name ? name : "");
            for (const luabind::object& argument : arguments)
                argument.push(state);
            if (luabind::detail::pcall(state, count + 1, LUA_MULTRET) != 0)
                throw luabind::error(state);
            return luabind::object();
        },
        LuaBinding::ResultTaker());
}

void CallGameScriptFunction(const char* name)
{
    CScriptSystem* scripts = CScriptSystem::InstancePointer();
    if (!scripts || !scripts->GetState() || !name)
        return;
    LuaBinding::CallGlobal(scripts->GetState(), name);
}
