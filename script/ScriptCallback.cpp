#include "script/ScriptCallback.h"

#include "script/CScriptSystem.h"
#include "script/LuaBindingSupport.h"
#include "script/ScriptCallbackGuard.h"

namespace
{

/// The contained call with the object's name first; false without a call for an empty function or object name.
template <class... Numbers> bool CallWithName(const std::string& function, Name object, const Numbers&... numbers)
{
    if (function.empty() || object.Empty())
        return false;
    CScriptSystem* system = CScriptSystem::InstancePointer();
    const std::string name = object.str();
    if (ScriptCallbackGuard::Refuses(system ? system->GetState() : nullptr, function, name))
        return false;
    // Asked again: a reset waiting for the end of a call may have replaced the state meanwhile.
    return LuaBinding::CallGlobal(system ? system->GetState() : nullptr, function.c_str(), name, numbers...);
}

} // namespace

bool CallScriptCallback(const std::string& function, Name object)
{
    return CallWithName(function, object);
}

bool CallScriptCallback(const std::string& function, Name object, int32_t x, int32_t y)
{
    return CallWithName(function, object, x, y);
}

bool CallScriptCallback(const std::string& function, Name object, int32_t x, int32_t y, int32_t button)
{
    return CallWithName(function, object, x, y, button);
}
