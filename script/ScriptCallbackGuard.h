#pragma once

#include <string>

struct lua_State;

// Scene documents, stock or saved in a player's folder, name the global script functions their objects call.
// None of them may name a function that loads or runs code: every function of the runtime's standard libraries
// (dofile, load, require, os.execute and the rest) and the framework's loaders include and loadscript. They are
// recognised by identity, as collected when the state was made, so an alias a script made of one is refused too,
// while a function a script defines under any name (and every bound engine function) is called as before. A
// library function's qualified name ("os.execute") is refused as well. Main thread only.
namespace ScriptCallbackGuard
{

/// Records every function reachable from the globals (the standard libraries, before anything else is there).
void CollectStandardFunctions(lua_State* state);
/// Records the current values of the globals include and loadscript.
void CollectLoaders(lua_State* state);

/// True, with a warning on "script" naming the object and the function, when `function` names a refused
/// function; false otherwise (also without a state, for the empty name, or when looking it up fails).
bool Refuses(lua_State* state, const std::string& function, const std::string& object);

} // namespace ScriptCallbackGuard
