#pragma once

// What the libraries above the render layer add to the engine's tables at start-up: the component creators, the
// scene-object types that need components or scripts, the script module rows of the bindings, and the toolkit
// functions the scripts call. The program installs them before the game application creates its managers and
// opens the script state, and takes them out after the game application has gone. Main thread only.
namespace EngineModules
{
/// False when a table refused an entry (logged where it happened); everything else is still installed.
bool Install();
void Uninstall();
} // namespace EngineModules
