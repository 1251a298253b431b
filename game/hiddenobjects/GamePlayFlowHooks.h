#pragma once

namespace GamePlay
{
/// Fills the game application's rows for hidden-object play, items and the inventory: the game's component types,
/// the item prototypes and the hidden-object supervisor made at initialisation and deleted with the application
/// (the item factory and the profile's inventory row end with them), the inventory made after the widget toolkit,
/// and each items document of the item library added to the prototypes.
void InstallFlowHooks();
} // namespace GamePlay
