#pragma once

namespace GameHints
{
/// Fills the game application's rows of the hint core (InstallHintCoreHooks). The rush blocker is started and
/// stopped with its view, by the game's hint layer.
void InstallFlowHooks();
} // namespace GameHints
