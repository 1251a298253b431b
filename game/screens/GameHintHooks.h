#pragma once

// The game hint layer's rows in the game flow's tables: the game hint system (made and deleted with the game's
// services, reset when a game starts or continues, its skip counter and its reset, the hint bar's dispatcher
// reset), the hint bar's saved values, the hint and game events scene-object types; and the hint-bar panel's link
// to the hint bar (its widget, its readiness, the hint bar's request). Installed with the interface's rows at
// start-up.
namespace UI
{
void InstallHintHooks();
/// "sceneobject/hint/events" and "sceneobject/game/events" with the scene-object handlers; false when one could
/// not be registered.
bool RegisterHintSceneObjectHandlers();
} // namespace UI
