#pragma once

// The game hint layer's rows in the game flow's tables: the game hint system (made and deleted with the game's
// services, reset when a game starts or continues, its skip counter), the hint bar's saved values, the hint and
// game events scene-object types. Installed with the interface's rows at start-up.
namespace UI
{
void InstallHintHooks();
/// "sceneobject/hint/events" and "sceneobject/game/events" with the scene-object handlers; false when one could
/// not be registered.
bool RegisterHintSceneObjectHandlers();
} // namespace UI
