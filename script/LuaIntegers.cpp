#include "script/LuaIntegers.h"

#include "script/LuaBindingSupport.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace LuaBinding
{

namespace
{

/// The name the running luabind function was bound with, or the name the calling code used for it; empty when
/// neither is known (a property's setter). `argument` becomes the argument's number as the script counts it.
std::string RunningFunction(lua_State* state, int& argument)
{
    lua_Debug info;
    if (!lua_getstack(state, 0, &info) || !lua_getinfo(state, "nf", &info))
        return std::string();
    std::string name;
    // A luabind function keeps its function object (named when bound by def) in its first upvalue.
    if (luabind::detail::is_luabind_function(state, -1) && lua_getupvalue(state, -1, 1))
    {
        const auto* const* function =
            static_cast<const luabind::detail::function_object* const*>(lua_touserdata(state, -1));
        if (function && *function)
            name = (*function)->name;
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    if (name.empty() && info.name)
        name = info.name;
    // A method call passes the object first; a constructor is called with the new object first.
    if ((info.namewhat && std::strcmp(info.namewhat, "method") == 0) || name == "__init")
        --argument;
    return name;
}

} // namespace

void RaiseIntegerError(lua_State* state, int index, intmax_t low, uintmax_t high)
{
    char number[64];
    std::snprintf(number, sizeof number, "%.14g", lua_tonumber(state, index));
    char expected[160];
    std::snprintf(expected, sizeof expected, "whole number from %" PRIdMAX " to %" PRIuMAX " expected, got %s", low,
                  high, number);
    if (index <= 0)
        RaiseScriptError(expected);
    int argument = index;
    const std::string function = RunningFunction(state, argument);
    if (function.empty())
        RaiseScriptError(expected);
    const std::string message =
        "bad argument #" + std::to_string(argument) + " to '" + function + "' (" + expected + ")";
    RaiseScriptError(message.c_str());
}

} // namespace LuaBinding
