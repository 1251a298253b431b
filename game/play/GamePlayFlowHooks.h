#pragma once

namespace GamePlay
{
/// Fills the game application's rows for items and the inventory: the item prototypes made at initialisation
/// and deleted with the application (the item factory and the profile's inventory row end with them), the
/// inventory made after the widget toolkit, and each items document of the item library added to the prototypes.
void InstallFlowHooks();
} // namespace GamePlay
