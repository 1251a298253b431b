#pragma once

#include "core/Singleton.h"

namespace Graphics
{

// Tells whether the graphics device's buffers exist, so that a presentation change may ask for a
// video-mode switch (system event 9 on the common queue).
class DisplayModeController : public Singleton<DisplayModeController>
{
  public:
    bool enabled = false;
};

} // namespace Graphics
