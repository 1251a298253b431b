#pragma once

// The inventory script module (row 31 of the script system's module list): the functions of the table Inventory
// over the inventory singleton, and its constant class Method. Registers on the state being opened, keeping what
// the table holds already; GameScriptApi::Install puts it in its row.
struct lua_State;

void RegisterInventoryScriptApi(lua_State* state);
