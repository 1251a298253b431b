#pragma once

#include "core/StringEdict.h"
#include "game/locations/CLocationTransitionEffect.h"

// A transition effect that runs its progress from 0 to 1 over a duration ("time", seconds, 0..60, 1 by default)
// in the leave and enter modes, and stands still at full strength while loading. Its value is the strength to
// show: rising to 1 while leaving, 1 while loading, falling to 0 while entering. A leave or enter run is finished
// at the first update that finds its progress complete, so it takes one update longer than its duration; a
// duration of (almost) nothing finishes at its first update, at its end value.
class CTimedLocationTransitionEffect : public CLocationTransitionEffect
{
  public:
    static constexpr float kDefaultDuration = 1.0f;
    static constexpr float kMaxDuration = 60.0f;
    /// Durations and rates within this distance of zero count as zero.
    static constexpr float kEpsilon = 1.1920929e-7f;

    bool IsFinished() const override
    {
        return m_finished;
    }
    void Update(float dt) override;
    /// "time" (float), clamped to 0..60; another kind is ignored.
    void SetParams(const ParamMap& params) override;
    /// Both restart the run: progress 0, not finished, the rate of the current mode.
    void Start() override;
    void OnModeChanged() override;
    /// The strength for a progress: 1 loading, the clamped progress leaving, 1 minus it entering, 0 otherwise.
    virtual float GetValue(float progress) const;

    float GetValue() const
    {
        return GetValue(m_progress);
    }
    float GetDuration() const
    {
        return m_duration;
    }
    float GetProgress() const
    {
        return m_progress;
    }
    /// Progress per second; 0 outside the leave and enter modes and for a duration of nothing.
    float GetRate() const
    {
        return m_rate;
    }

  protected:
    /// Progress 0, not finished, the rate of the current mode.
    void ResetRun();
    /// The value under `key` when it is a finite float, clamped to min..max; false (leaving `out`) otherwise.
    static bool ReadFloat(const ParamMap& params, Name key, float min, float max, float& out);

  private:
    float m_duration = kDefaultDuration;
    float m_progress = 0.0f;
    float m_rate = 0.0f;
    bool m_finished = false;
    /// A leave or enter run of no duration: complete at its first update.
    bool m_instant = false;
};
