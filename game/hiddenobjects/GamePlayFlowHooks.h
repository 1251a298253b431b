#pragma once

namespace GamePlay
{
/// Fills every row of the game's hook tables that hidden-object play keeps (all listed in GamePlayFlowHooks.cpp):
/// in the game flow's table the game's component types, the item prototypes and the hidden-object supervisor made
/// at initialisation and deleted with the application (the item factory and the profile's inventory row end with
/// them), the inventory made after the widget toolkit, and each items document of the item library added to the
/// prototypes; in the game state's table the supervisor's listeners, and the inventory's part, which the
/// inventory's row fills when it makes the inventory (GamePlay::Start): before, a game has none to keep.
void InstallFlowHooks();
} // namespace GamePlay
