#pragma once

// Start-up of the game's script interface: fills the rows of the script system's module list that this library
// provides, before the script system opens its state (or followed by a Reset). Main thread only.
namespace GameScriptApi
{

/// Rows 18 (DisplayObject), 24 (the table Scene, the scene-object classes and the scene functions), 31 (the table
/// Inventory), 32 (the table Hint) and 34 (the component classes and functions); objects scripts add to the scene are
/// recorded by the current location.
void Install();

} // namespace GameScriptApi
