// A guard, not "#pragma once": the header is also the precompiled header of the binding targets, and GCC does not
// carry "#pragma once" from a precompiled header into the unit, which would then read the header a second time.
#ifndef BRINDLEMOOR_SCRIPT_LUAINTEGERS_H
#define BRINDLEMOOR_SCRIPT_LUAINTEGERS_H

// luabind with its conversion of script numbers to C++ integers replaced. luabind's own reads the number as a
// lua_Integer and casts it, so a number that does not fit is cut to the parameter's low bits (4294967297 read as an
// int is 1, -1 read as a uint32_t is 4294967295) and a number that is not whole is truncated (NaN reads as 0). Here a
// number converts only when it is whole and fits the integer type; any other number is a script error:
//  - for an argument of a bound function, "bad argument #<n> to '<function>' (whole number from <min> to <max>
//    expected, got <number>)", numbered as the script wrote the call;
//  - for any other value (the result of a script function that C++ converts) and for a function without a name (a
//    property's setter), the part in parentheses alone.
// Values that are not numbers do not match an integer, as before, so overloads are chosen as before. Integers go to
// scripts unchanged.
//
// Every unit that converts through luabind must see this header before its first conversion (a unit that did not
// would make luabind's converter for the same type, and the linker could keep either): it is the precompiled
// luabind header of the binding targets, and script/LuaBindingSupport.h includes it in place of luabind. Include
// it, never luabind.hpp on its own.

#include <luabind/luabind.hpp>

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace LuaBinding
{

/// Raises the script error for the number at `index` of `state` that is not a whole number from `low` to `high`
/// (the text of the error is in the header's comment). A positive index is an argument of the luabind function
/// that is running; any other index a value converted outside a call.
[[noreturn]] void RaiseIntegerError(lua_State* state, int index, intmax_t low, uintmax_t high);

/// The number at `index` as an integer of type T when it is whole and fits; a script error otherwise.
template <class T> T ReadInteger(lua_State* state, int index)
{
    static_assert(std::numeric_limits<T>::is_integer, "an integer type");
    const lua_Number value = lua_tonumber(state, index);
    // Both ends are exact in a double: the lowest value is 0 or -2^(bits-1), the end 2^bits or 2^(bits-1).
    const lua_Number low = static_cast<lua_Number>(std::numeric_limits<T>::min());
    const lua_Number end = 2.0 * static_cast<lua_Number>(std::numeric_limits<T>::max() / 2 + 1);
    if (!(value >= low && value < end) || std::trunc(value) != value)
        RaiseIntegerError(state, index, static_cast<intmax_t>(std::numeric_limits<T>::min()),
                          static_cast<uintmax_t>(std::numeric_limits<T>::max()));
    return static_cast<T>(value);
}

/// luabind's converter of one integer type, for the type itself, its const form and a const reference to it.
template <class T> struct IntegerConverter : luabind::native_converter_base<T, IntegerConverter<T>>
{
    static int compute_score(lua_State* state, int index)
    {
        return lua_type(state, index) == LUA_TNUMBER ? 0 : -1;
    }

    T from(lua_State* state, int index)
    {
        return ReadInteger<T>(state, index);
    }

    void to(lua_State* state, T value)
    {
        lua_pushnumber(state, static_cast<lua_Number>(value));
    }
};

} // namespace LuaBinding

namespace luabind
{

#define BRINDLEMOOR_LUA_INTEGER(T)                                                                                     \
    template <> struct default_converter<T> : LuaBinding::IntegerConverter<T>                                          \
    {                                                                                                                  \
    };                                                                                                                 \
    template <> struct default_converter<T const> : LuaBinding::IntegerConverter<T>                                    \
    {                                                                                                                  \
    };                                                                                                                 \
    template <> struct default_converter<T const&> : LuaBinding::IntegerConverter<T>                                   \
    {                                                                                                                  \
    };

BRINDLEMOOR_LUA_INTEGER(char)
BRINDLEMOOR_LUA_INTEGER(signed char)
BRINDLEMOOR_LUA_INTEGER(unsigned char)
BRINDLEMOOR_LUA_INTEGER(short)
BRINDLEMOOR_LUA_INTEGER(unsigned short)
BRINDLEMOOR_LUA_INTEGER(int)
BRINDLEMOOR_LUA_INTEGER(unsigned int)
BRINDLEMOOR_LUA_INTEGER(long)
BRINDLEMOOR_LUA_INTEGER(unsigned long)
BRINDLEMOOR_LUA_INTEGER(long long)
BRINDLEMOOR_LUA_INTEGER(unsigned long long)

#undef BRINDLEMOOR_LUA_INTEGER

} // namespace luabind

#endif // BRINDLEMOOR_SCRIPT_LUAINTEGERS_H
