#pragma once

// The listener hub's host over the game's location manager and effect manager: from Install on, listeners that
// join or leave the locations or the effects through the hub join or leave those managers (the ones that joined
// before move over). The game application installs it once both managers exist and uninstalls it at shut-down.
// Main thread only.
namespace GameManagerListenerHost
{
void Install();
void Uninstall();
} // namespace GameManagerListenerHost
