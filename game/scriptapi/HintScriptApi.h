#pragma once

// The hint script module (row 32 of the script system's module list): the functions Show, ShowEx, Hide and Terminate
// of the table Hint, which post hint requests for the hint system, and the constant class HintAction. Registers on
// the state being opened, keeping what the table holds already; GameScriptApi::Install puts it in its row.
struct lua_State;

void RegisterHintEventScriptApi(lua_State* state);
