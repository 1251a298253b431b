/*
 * Calls global Lua functions by name in the script system's state, with an optional string
 * argument, and logs an error when there is no state.
 */
#include "game/ui/uiScriptCalls.h"

#include "core/Log.h"
#include "script/CScriptSystem.h"
#include "script/LuaBindingSupport.h"

namespace
{

// Returns null when the script system or its state is missing, and the error message names the
// function.
lua_State* ScriptState(const std::string& function)
{
    CScriptSystem* system = CScriptSystem::InstancePointer();
    lua_State* state = system ? system->GetState() : nullptr;
    if (!state)
        LogPrint(LOG_ERROR, "script", "'%s' error: %s", function.c_str(), "no script state");
    return state;
}

} // namespace

namespace uiScript
{

bool CallLuaFunction(const std::string& function)
{
    // An empty name fails without a log entry; otherwise the result is whatever CallGlobal
    // answers.
    if (function.empty())
        return false;
    lua_State* state = ScriptState(function);
    return state && LuaBinding::CallGlobal(state, function.c_str());
}

bool CallLuaFunction(const std::string& function, const std::string& argument)
{
    if (function.empty())
        return false;
    lua_State* state = ScriptState(function);
    return state && LuaBinding::CallGlobal(state, function.c_str(), argument);
}

} // namespace uiScript
