#pragma once

// Start-up registration of this library's scene-object types, called by the game application before the first
// scene loads (after the scene manager registered its own): the handlers of "sceneobject/active/trigger",
// "sceneobject/active/sprite", "sceneobject/active/hintingtrigger", "sceneobject/mouseshake",
// "sceneobject/events", "sceneobject/inventory/events", "sceneobject/aggregate",
// "sceneobject/particlesystem/emitter" and "sceneobject/particlesystemx/emitter", in that order, and the layer's
// aggregate hook. Answers whether every handler was registered.
bool RegisterExtendedSceneObjects();
/// Takes the layer's aggregate hook out again (the handlers stay with the handler registry).
void UnregisterExtendedSceneObjects();
