#pragma once

// Start-up of the game's script interface. Main thread only.
namespace GameScriptApi
{

/// Fills the rows of the script system's module list that this library provides, before the script system opens
/// its state (or followed by a Reset): rows 18 (DisplayObject), 24 (the table Scene, the scene-object classes and
/// the scene functions; objects scripts add to the scene are recorded by the current location), 31 (the table
/// Inventory), 32 (the table Hint), 33 (the script dialogs) and 34 (the component classes and functions).
void Install();

/// Fills the game application's rows of this library, before the application is made: the dialog types and the
/// two game script systems.
void InstallFlowHooks();

/// The game's dialog types with the dialog registry: "confirmation" (the question window) and "itemtransfer".
void RegisterDialogTypes();

} // namespace GameScriptApi
