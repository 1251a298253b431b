#pragma once

// What the effects library adds to the engine at start-up (EngineModules::Install, main thread).

/// "effect", "effect.sprite", "effect.sound" and "effect.player" in the component type table. Call before the
/// first component is created or tree registered; false when an entry refused its creators.
bool RegisterEffectComponents();

/// Fills the seams of the libraries below: the scene's sound effect player plays through the effect manager, and
/// the interactive objects read effects' names.
void InstallEffectSeams();
/// Empties both seams again.
void UninstallEffectSeams();
