#pragma once

namespace GameHints
{
/// Fills the game flow's row of the hint core (all listed in GameHintsFlowHooks.cpp): each "hint-def" handed over
/// is added to the prototype storage (made when needed) without clearing it. The rush blocker is started and
/// stopped with its view, by the game's hint layer.
void InstallFlowHooks();
} // namespace GameHints
