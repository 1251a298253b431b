#pragma once

namespace GameHints
{
/// Fills the game application's row of the rush blocker's view: made with the game services (with the blocker
/// answering the active objects and the scripts) and deleted with them, the blocker too.
void InstallFlowHooks();
} // namespace GameHints
