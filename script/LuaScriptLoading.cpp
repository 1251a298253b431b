// Script functions include and loadscript (the same function under two names) and system.purge.
#include "core/Log.h"
#include "script/CLuaScriptSystem.h"
#include "script/CoreModules.h"
#include "script/LuaBindingSupport.h"

namespace
{

constexpr const char* kChannel = "script.log";

/// Runs the script resource in the running state: the included chunk runs to its end before the caller goes on.
bool IncludeResource(const ResourceName& name)
{
    if (name.Empty())
        return false;
    if (CScriptSystem::Instance()->ExecuteScript(name))
    {
        LogPrint(LOG_DEBUG, kChannel, "Script loaded: %s", name.c_str());
        return true;
    }
    LogPrint(LOG_WARN, kChannel, "Failed to load script: %s", name.c_str());
    return false;
}

bool IncludeText(const char* text)
{
    if (!text || !*text)
        return false;
    return IncludeResource(ResourceName(text));
}

/// Only asks: the state closes once the outermost call into it has returned.
void Purge()
{
    if (CLuaScriptSystem* system = CLuaScriptSystem::InstancePointer())
        system->RequestReset();
}

} // namespace

namespace CoreModules
{

void RegisterScriptLoading(lua_State* state)
{
    luabind::module(state)[luabind::def("include", &IncludeText), luabind::def("include", &IncludeResource),
                           luabind::def("loadscript", &IncludeText), luabind::def("loadscript", &IncludeResource)];
    luabind::module(state, "system")[luabind::def("purge", &Purge)];
}

} // namespace CoreModules
