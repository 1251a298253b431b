#pragma once

// The component script module (row 34 of the script system's module list): the component classes, each after its
// bases, then the query constant classes and the global functions CreateComponent, GetComponent, QueryComponent and
// IsComponent. Registers on the state being opened; GameScriptApi::Install puts it in its row.
struct lua_State;

void RegisterComponentScriptApi(lua_State* state);
