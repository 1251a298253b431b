#include "game/interface/uiScriptCalls.h"

#include "core/Log.h"
#include "game/flow/GameScriptCalls.h"
#include "script/CScriptSystem.h"
#include "script/LuaBindingSupport.h"

namespace
{

// Through the game flow's one call, which logs a missing or failing function; the stack is left as it was.
bool Call(const std::string& function, const std::string* argument)
{
    if (function.empty())
        return false;
    CScriptSystem* system = CScriptSystem::InstancePointer();
    lua_State* state = system ? system->GetState() : nullptr;
    if (!state)
    {
        LogPrint(LOG_ERROR, "script", "'%s' error: %s", function.c_str(), "no script state");
        return false;
    }
    const int top = lua_gettop(state);
    if (argument)
        lua_pushlstring(state, argument->data(), argument->size());
    const bool called = CallLuaFunction(state, function.c_str(), argument ? 1 : 0);
    lua_settop(state, top);
    return called;
}

} // namespace

namespace uiScript
{

bool CallLuaFunction(const std::string& function)
{
    return Call(function, nullptr);
}

bool CallLuaFunction(const std::string& function, const std::string& argument)
{
    return Call(function, &argument);
}

} // namespace uiScript
