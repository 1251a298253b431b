#pragma once

// What the game flow calls of the hint layer at start-up and shut-down.
namespace GameHints
{
/// The rush blocker answers the active objects' occluder presses and the scripts' "RushBlocker.Reset".
void Start();
/// Nothing reaches the rush blocker any more; it is deleted (made again on first use).
void Stop();
} // namespace GameHints
