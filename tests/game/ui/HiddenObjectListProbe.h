#pragma once

class CLocationManagerListener;

// The list of objects to find, seen from tests whose headers cannot take the list's own: its status names clash
// with the panels' states.
namespace HiddenObjectListProbe
{
/// The list as a location listener when it exists; null otherwise (nothing is made).
CLocationManagerListener* Existing();
/// Deletes the game's hidden-object supervisor when there is one: the list's delayed deletions make it for their
/// hold time, while the game owns it.
void DestroyGameSupervisor();
} // namespace HiddenObjectListProbe
