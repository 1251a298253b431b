#pragma once

#include "core/CSystemTimer.h"

// SDL's millisecond tick count; needs SDL's timer subsystem (InitTimerSubsystem).
class CSDLSystemTimer : public CSystemTimer
{
  public:
    float GetResolution() const override
    {
        return 0.001f;
    }
    uint32_t GetTicks() const override;
    void Sleep(uint32_t milliseconds) override;
};
