#pragma once

struct lua_State;

// The game's script modules that the game script system registers, in its order, and the dialog classes the
// script system's module list registers. Each takes the open state and adds to its global names; a table that
// exists already keeps what it holds. Main thread only.
namespace GameScriptModules
{

/// "PushCursor", "PopCursor", the classes "cursor" and "CursorType", the table "Cursors".
void RegisterCursorScriptApi(lua_State* state);
/// The interface functions, the class "interface", the tables "UI", "CutsceneDialog", "MinigamePanel",
/// "Smartphone" and "Hintbar".
void RegisterInterfaceScriptApi(lua_State* state);
/// The table "Game" with "Difficulty", and the game's functions of the table "Hint".
void RegisterGameScriptApi(lua_State* state);
/// The table "MainMenu" with its table "Settings".
void RegisterMainMenuScriptApi(lua_State* state);
/// "AddResult", "AmendInfo", the slot functions and "ItemTransfer" in the table "Inventory".
void RegisterGameInventoryScriptApi(lua_State* state);
/// "ScriptWidget", "ScriptDialog", "ModalResult", "modalResult".
void RegisterDialogScriptApi(lua_State* state);

} // namespace GameScriptModules
