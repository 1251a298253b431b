#pragma once

struct lua_State;

// Calls from the game into global script functions. Errors are logged as "'<name>' error: <message>" at level 4 on
// "script" and never leave the call. Main thread only.

/// Calls the global function `name` of `state` with the `argumentCount` values the caller pushed last as its
/// arguments; they are taken off the stack, and the function's results are left on it for the caller. False on an
/// error (the stack then holds what it held below the arguments).
bool CallLuaFunction(lua_State* state, const char* name, int argumentCount);

/// Calls the global function `name` of the script system's state without arguments, its results dropped; nothing
/// without a script state.
void CallGameScriptFunction(const char* name);
