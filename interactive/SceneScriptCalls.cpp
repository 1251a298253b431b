/*
 * Wraps the Lua binding's global calls behind one gate. An empty function name, or one the
 * callback guard refuses, returns false before anything runs. Otherwise the call goes to the
 * current script state with the object text as the first argument. The integer variant reads a
 * double and turns it into a clamped int32.
 */
#include "interactive/SceneScriptCalls.h"

#include "core/Log.h"
#include "script/CScriptSystem.h"
#include "script/LuaBindingSupport.h"
#include "script/ScriptCallbackGuard.h"

#include <cmath>
#include <limits>

namespace SceneScriptCalls
{
namespace
{

lua_State* State()
{
    // Null when no script system exists; it is passed on to the guard and the binding as it is.
    CScriptSystem* system = CScriptSystem::InstancePointer();
    return system ? system->GetState() : nullptr;
}

/// The object's text (the first argument) names it in the warning of a refused function.
template <class... A> bool CallGlobal(const std::string& function, const std::string& object, const A&... args)
{
    // The guard is asked before the call, so a refused function never runs; `object` both names
    // the caller in its warning and becomes the function's first argument.
    if (function.empty() || ScriptCallbackGuard::Refuses(State(), function, object))
        return false;
    return LuaBinding::CallGlobal(State(), function.c_str(), object, args...);
}

template <class R, class... A>
bool CallGlobalFor(R& out, const std::string& function, const std::string& object, const A&... args)
{
    if (function.empty() || ScriptCallbackGuard::Refuses(State(), function, object))
        return false;
    return LuaBinding::CallGlobalFor(out, State(), function.c_str(), object, args...);
}

} // namespace

bool Call(const std::string& function, const std::string& text)
{
    return CallGlobal(function, text);
}

bool Call(const std::string& function, const std::string& text, int32_t a, int32_t b)
{
    return CallGlobal(function, text, a, b);
}

bool Call(const std::string& function, const std::string& text, int32_t a, int32_t b, int32_t c)
{
    return CallGlobal(function, text, a, b, c);
}

bool Call(const std::string& function, const std::string& first, const std::string& second)
{
    return CallGlobal(function, first, second);
}

bool Call(const std::string& function, const std::string& first, const std::string& second, const std::string& third)
{
    return CallGlobal(function, first, second, third);
}

bool CallWithoutArguments(const std::string& function, const std::string& object)
{
    if (function.empty() || ScriptCallbackGuard::Refuses(State(), function, object))
        return false;
    // Unlike the Call overloads, `object` is only used by the guard and is not passed to the
    // function.
    return LuaBinding::CallGlobal(State(), function.c_str());
}

bool CallForInteger(const std::string& function, const std::string& text, int32_t& result)
{
    double number = 0.0;
    if (!CallGlobalFor(number, function, text))
        return false;
    // A NaN result is refused with the same log format the binding uses, and `result` is left
    // untouched.
    if (std::isnan(number))
    {
        LogPrint(LOG_ERROR, "script", "'%s' error: %s", function.c_str(), "unexpected nan result");
        return false;
    }
    // Under the default rounding mode nearbyint rounds halves to even: 2.5 gives 2, 3.5 gives 4.
    const double rounded = std::nearbyint(number);
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    // Clamping happens in double before the cast, because casting an out-of-range double to int32
    // is undefined: 3e9 gives 2147483647, and -infinity gives -2147483648.
    result = static_cast<int32_t>(rounded < kLow ? kLow : rounded > kHigh ? kHigh : rounded);
    return true;
}

bool CallForBool(const std::string& function, const std::string& text, bool& answer)
{
    return CallGlobalFor(answer, function, text);
}

} // namespace SceneScriptCalls
