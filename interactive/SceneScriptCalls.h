#pragma once

#include <cstdint>
#include <string>

// Calls of the global script functions that scene objects name in their properties (the events objects). Names
// and ids are passed as text, the event's integers as numbers. Every call is contained: a missing function, one
// that raises an error, a result of the wrong kind or a closed script state is logged as "'%s' error: %s"
// (level 4, "script") with the function's name, and the caller carries on. Nothing is called for the empty
// function name, nor a function that loads or runs code (script/ScriptCallbackGuard.h: a warning names the object
// and the function). Each answers true when the function ran (and its result read); false otherwise. Main thread
// only.
namespace SceneScriptCalls
{

bool Call(const std::string& function, const std::string& text);
bool Call(const std::string& function, const std::string& text, int32_t a, int32_t b);
bool Call(const std::string& function, const std::string& text, int32_t a, int32_t b, int32_t c);
bool Call(const std::string& function, const std::string& first, const std::string& second);
bool Call(const std::string& function, const std::string& first, const std::string& second, const std::string& third);
/// Calls `function` with no argument; `object` names the caller in the warning of a refused function.
bool CallWithoutArguments(const std::string& function, const std::string& object);
/// The function must answer a number, rounded to the nearest integer (halves to even) and held to the 32-bit
/// range; `result` is written only on success.
bool CallForInteger(const std::string& function, const std::string& text, int32_t& result);
/// The function must answer a boolean (nil is not one); `answer` is written only on success.
bool CallForBool(const std::string& function, const std::string& text, bool& answer);

} // namespace SceneScriptCalls
