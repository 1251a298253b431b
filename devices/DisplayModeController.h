#pragma once

#include "core/Singleton.h"

#include <functional>

namespace Graphics
{

// Tells whether the graphics device's buffers exist, so that a presentation change may ask for a
// video-mode switch. The switch request and the notice before each switch leave through the hooks,
// which the system event wiring sets: the request posts system event 9 (first payload word 1) to the
// common queue, the notice dispatches system event 10 at once.
class DisplayModeController : public Singleton<DisplayModeController>
{
  public:
    bool enabled = false;
    std::function<void()> requestSwitch;
    std::function<void()> switching;

    void RequestSwitch()
    {
        if (requestSwitch)
            requestSwitch();
    }
    void NotifySwitching()
    {
        if (switching)
            switching();
    }
};

} // namespace Graphics
