#pragma once

#include <string>

// Calls into the content scripts for the interface (the smartphone's incoming callbacks, a dialogue's end). The
// function is a global of the one script state, looked up when called. A missing function, one that raises an
// error or a missing script state is logged as "'%s' error: %s" on "script" and play goes on. Main thread only.
namespace uiScript
{
/// The function with no arguments; true when it ran without error. Nothing for an empty name (false).
bool CallLuaFunction(const std::string& function);
/// The function with one string argument.
bool CallLuaFunction(const std::string& function, const std::string& argument);
} // namespace uiScript
