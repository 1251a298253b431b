#pragma once

#include "core/CService.h"

#include <cstdint>

class CSystemTimer;

// A tick service that tunes its own period between 1/60 s and 1/30 s from the measured cost of its
// ticks, once per adaptation interval (5 s). Always named "GameRenderService".
class CAdaptiveTickService : public CService, public ITickService
{
  public:
    /// Reads the given clock (not owned), or the system environment's when null.
    explicit CAdaptiveTickService(CSystemTimer* timer = nullptr);

    void Update() override;
    void OnEnable() override;

    /// The period becomes the larger of `seconds` and the timer's resolution.
    void SetPeriod(float seconds);
    /// Starts a new adaptation interval: all tick statistics reset; the period and next tick stay.
    void ResetStatistics();
    /// Starts the timing anew: the statistics reset and the next tick comes one period from now, so that a long
    /// pause (the game's libraries loading) is not taken for lag.
    void RestartTiming();

    float GetPeriod() const
    {
        return m_period;
    }
    float GetLowerBound() const
    {
        return m_lowerBound;
    }
    float GetUpperBound() const
    {
        return m_upperBound;
    }
    float GetAdaptationInterval() const
    {
        return m_intervalMs;
    }

  protected:
    CSystemTimer* GetTimer() const
    {
        return m_timer;
    }

  private:
    uint32_t Now() const;
    void Adapt();
    void ResetIntervalSums();

    CSystemTimer* m_timer = nullptr;
    float m_resolution = 0;
    float m_period = 0;
    float m_periodMs = 0;
    // Due times are kept as a base tick count and a delay, so comparisons survive the counter's wrap.
    uint32_t m_tickBase = 0;
    float m_tickDelay = 0;
    uint32_t m_adaptBase = 0;
    float m_adaptDelay = 0;
    float m_intervalMs = 0;
    float m_lowerBound = 0;
    float m_upperBound = 0;
    float m_minCost;
    float m_maxCost;
    float m_costSum = 0;
    uint32_t m_ticks = 0;
    uint32_t m_lagTicks = 0;
};
