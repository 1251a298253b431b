#pragma once

struct lua_State;

// The registrations of the module-list rows that the script library fills itself.
namespace CoreModules
{

void RegisterTraceGarbageCollection(lua_State* state); // row 1
void RegisterDeveloperLevel(lua_State* state);         // row 2
void RegisterRushBlocker(lua_State* state);            // row 3
void RegisterHiddenObject(lua_State* state);           // row 4
void RegisterTraceOff(lua_State* state);               // row 5
void RegisterName(lua_State* state);                   // row 10
void RegisterResource(lua_State* state);               // row 11
void RegisterLog(lua_State* state);                    // row 26
void RegisterSettings(lua_State* state);               // row 27
void RegisterRandom(lua_State* state);                 // row 28
void RegisterScriptLoading(lua_State* state);          // row 29

} // namespace CoreModules
