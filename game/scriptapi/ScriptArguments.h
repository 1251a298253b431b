#pragma once

// Binding-only header (pulls in luabind): include it from binding units.
#include "script/LuaBindingSupport.h"

#include <string>

namespace ScriptArguments
{

/// The text of a string argument, the empty text for nil; any other value raises the script error
/// "bad argument #<index> to '<function>' (string expected, got <type>)".
std::string OptionalText(const luabind::object& value, int index, const char* function);

} // namespace ScriptArguments
