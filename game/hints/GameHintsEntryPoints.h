#pragma once

// What the game flow calls of the hint layer at start-up and shut-down.
namespace GameHints
{
/// The rush blocker answers the active objects' occluder presses and the scripts' "RushBlocker.Reset", and its
/// mist view exists.
void Start();
/// The mist view goes; nothing reaches the rush blocker any more.
void Stop();
} // namespace GameHints
