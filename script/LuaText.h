#pragma once

#include <string>

struct lua_State;

// Reading script values as text for messages.
namespace LuaText
{

/// The error value at `index` as text: a string as it is (up to an embedded zero byte), a number in its string
/// form, anything else "(error object is a <type> value)". Leaves the stack as it is.
std::string ErrorMessage(lua_State* state, int index);

} // namespace LuaText
