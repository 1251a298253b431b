/*
 * Reads an optional string argument of a bound function: nil or an absent argument gives the empty
 * text, a string gives its bytes, and any other value raises a script error worded like Lua's own
 * "bad argument" message.
 */
#include "game/scriptapi/ScriptArguments.h"

#include <lua.hpp>

namespace ScriptArguments
{

std::string OptionalText(const luabind::object& value, int index, const char* function)
{
    const int type = luabind::type(value);
    if (type == LUA_TNIL || type == LUA_TNONE)
        return std::string();
    if (type == LUA_TSTRING)
    {
        lua_State* state = value.interpreter();
        // The value is pushed so that lua_tolstring can read it together with its length, which
        // keeps embedded zero bytes; the pop then puts the stack back as it was.
        value.push(state);
        size_t length = 0;
        const char* text = lua_tolstring(state, -1, &length);
        std::string result(text, length);
        lua_pop(state, 1);
        return result;
    }
    // The type name comes from the interpreter that owns the value, for example "bad argument #2
    // to 'Foo' (string expected, got number)".
    const std::string message = "bad argument #" + std::to_string(index) + " to '" + function +
                                "' (string expected, got " + lua_typename(value.interpreter(), type) + ")";
    LuaBinding::RaiseScriptError(message.c_str());
}

} // namespace ScriptArguments
