#pragma once

namespace UI
{
/// Fills every row of the game's hook tables that this library keeps (all listed in UiFlowHooks.cpp): the
/// interface framework's screen rows; in the game flow's table the cursor types, the interface manager, the wait
/// cursor's name and the hand-overs of the storage documents; the game profile's rows for the smartphone and the
/// notice of a failed save; and the hint layer's rows (InstallHintHooks).
void InstallFlowHooks();

/// The game hint layer's rows alone: in the game flow's table the hint and game events scene-object types, the game
/// hint system, the rush blocker's view and the three hint resets; the game profile's rows for the hint bar and the
/// hint system; and the hint-bar panel's link to the hint bar.
void InstallHintHooks();
} // namespace UI
