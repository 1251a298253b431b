#pragma once

#include "core/CTickService.h"

// "EngineSoundService": 50 ticks a second (or the clock's resolution when coarser); each tick lets the
// active sound device handle what finished, then pumps every audio sink.
class CSoundService : public CTickService
{
  public:
    /// Reads the given clock (not owned), or the system environment's when null.
    explicit CSoundService(CSystemTimer* timer = nullptr);

    void OnTick() override;
};
