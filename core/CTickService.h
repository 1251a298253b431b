#pragma once

#include "core/CService.h"

#include <cstdint>

class CSystemTimer;

// Turns the per-frame call into at most one OnTick per frame at a fixed period; whole periods missed
// are skipped, not caught up, and the ticks keep their phase.
class CTickService : public CService, public ITickService
{
  public:
    /// Reads the given clock (not owned), or the system environment's when null.
    explicit CTickService(Name name, CSystemTimer* timer = nullptr);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Seconds.
    float GetPeriod() const
    {
        return m_period;
    }
    /// Milliseconds until the next tick.
    float GetTimeLeft() const
    {
        return m_timeLeft;
    }

  protected:
    /// For subclasses with a period of their own (seconds).
    void SetPeriod(float seconds);
    CSystemTimer* GetTimer() const
    {
        return m_timer;
    }

  private:
    uint32_t Now() const;

    float m_period = 0;
    CSystemTimer* m_timer = nullptr;
    uint32_t m_last = 0;
    float m_timeLeft = 0;
    float m_periodMs = 0;
    bool m_restart = true;
};
