#pragma once

#include <memory>

struct GraphicsSettings;
struct WindowDefinition;
namespace GL
{
class GLDriver;
}

/// Start-up of the graphics: activates the SDL window device and falls back to the dummy device when it
/// cannot be created or initialised, logging why. `settings` (not owned, may be null) are the graphics
/// values the device reads and writes back; `driver` is the layer to draw through (null for OpenGL).
/// False only when not even the dummy device works.
bool StartGraphicsDevice(GraphicsSettings* settings, const WindowDefinition& window,
                         std::unique_ptr<GL::GLDriver> driver = nullptr);

/// Shut-down of the graphics: shuts down and deletes the active device and clears the active pointer.
void StopGraphicsDevice();
