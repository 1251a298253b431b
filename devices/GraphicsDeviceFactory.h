#pragma once

#include <memory>

namespace GL
{
class GLDriver;
}

/// Start-up of the graphics: activates the SDL window device and falls back to the dummy device when it
/// cannot be created or initialised, logging why. The device takes its values from the settings manager,
/// its caption, icon caption and icon image (read from the system files) from the application definition,
/// and draws through `driver` (null for OpenGL). False only when not even the dummy device works.
bool StartGraphicsDevice(std::unique_ptr<GL::GLDriver> driver = nullptr);

/// Shut-down of the graphics: shuts down the active device, stores its values in the settings manager,
/// deletes it and clears the active pointer.
void StopGraphicsDevice();
