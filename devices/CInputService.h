#pragma once

#include "core/CTickService.h"

// "EngineInputService": 30 ticks a second; each tick every input device polls, then the enabled input
// controllers see each device.
class CInputService : public CTickService
{
  public:
    /// Reads the given clock (not owned), or the system environment's when null.
    explicit CInputService(CSystemTimer* timer = nullptr);

    void OnTick() override;
};
