#include "script/LuaText.h"

#include <lua.hpp>

namespace LuaText
{

std::string ErrorMessage(lua_State* state, int index)
{
    const int type = lua_type(state, index);
    if (type == LUA_TSTRING || type == LUA_TNUMBER)
    {
        // A copy: lua_tostring turns a number into a string in place.
        lua_pushvalue(state, index);
        const char* text = lua_tostring(state, -1);
        std::string message = text ? text : "";
        lua_pop(state, 1);
        return message;
    }
    return std::string("(error object is a ") + lua_typename(state, type) + " value)";
}

} // namespace LuaText
