#pragma once

#include "core/StringEdict.h"

#include <cstdint>
#include <string>

// Calls a content script's named global function for an event of a scene object: the callback component of an
// active object and the trigger scene objects call their script functions through here. The function is looked
// up as one key of the global table when the event happens (a dotted name is not split into nested tables), and
// called with the object's name as a string followed by the event's numbers. Nothing happens when the function
// name or the object name is empty. The call is contained: a missing function, a function that raises an error
// or a closed script state is logged as "'%s' error: %s" (level 4, "script") with the function's name, and the
// program carries on with the next event. The function's results are discarded. A function that loads or runs
// code (script/ScriptCallbackGuard.h) is not called: a warning names the object and the function.
//
// Each answers true when the function ran without error; false when skipped (an empty name) or when the call
// failed. Main thread only.

/// (object).
bool CallScriptCallback(const std::string& function, Name object);
/// (object, x, y).
bool CallScriptCallback(const std::string& function, Name object, int32_t x, int32_t y);
/// (object, x, y, button).
bool CallScriptCallback(const std::string& function, Name object, int32_t x, int32_t y, int32_t button);
