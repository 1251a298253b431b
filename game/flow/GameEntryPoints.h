#pragma once

// The game flow's side of the engine's game hooks: fills the entry points through which the engine's start,
// loop and shut-down reach the profiles, the locations and the game application. The executable installs
// them before the engine starts.
namespace GameFlow
{
void InstallGameEntryPoints();
} // namespace GameFlow
