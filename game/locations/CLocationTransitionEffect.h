#pragma once

#include "core/ParamFwd.h"

// What the location phases show while the game leaves a location, loads the next one and enters it. The phase
// showing an effect sets its mode (and tells it of a change through OnModeChanged), brackets the span it is shown
// with Start and Stop, and updates it every tick. Main thread only.
class CLocationTransitionEffect
{
  public:
    static constexpr int kModeNone = 0;
    static constexpr int kModeLoading = 1;
    static constexpr int kModeLeave = 2;
    static constexpr int kModeEnter = 3;

    CLocationTransitionEffect() = default;
    CLocationTransitionEffect(const CLocationTransitionEffect&) = delete;
    CLocationTransitionEffect& operator=(const CLocationTransitionEffect&) = delete;
    virtual ~CLocationTransitionEffect() = default;

    virtual bool IsFinished() const = 0;
    /// Seconds since the previous update.
    virtual void Update(float dt) = 0;
    /// The effect's configuration (its settings section's values); nothing here.
    virtual void SetParams(const ParamMap& params);
    /// The effect becomes visible.
    virtual void Start();
    /// The effect stops being visible.
    virtual void Stop();
    /// Called by the phase after it changed the mode.
    virtual void OnModeChanged();

    int GetMode() const
    {
        return m_mode;
    }
    /// Only stores the mode: the caller calls OnModeChanged when it changed.
    void SetMode(int mode)
    {
        m_mode = mode;
    }

  private:
    int m_mode = kModeNone;
};
