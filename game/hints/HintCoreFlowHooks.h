#pragma once

namespace GameHints
{
/// Fills the game flow's row of the hint prototypes: each "hint-def" handed over is added to the prototype
/// storage (made when needed) without clearing it.
void InstallHintCoreHooks();
} // namespace GameHints
