#pragma once

#include "scene/Easing.h"
#include "scene/TweenProperty.h"

#include <cstdint>
#include <vector>

namespace tween
{

class Tweener;

// One tween: target floats driven from their values at the time the tween is added to a tweener to their end
// values over a duration, after a delay, along one easing family and direction. Durations and delays are in
// milliseconds (in steps when time mode is off). A copy holds its own references to the same script
// properties; CleanProperties, and the destruction of a set that still holds properties, marks them
// completed.
class TweenerParam
{
  public:
    struct Property
    {
        /// Not owned; must outlive the tween (a script property's float lives as long as the set holds it).
        float* target = nullptr;
        float end = 0.0f;
        float start = 0.0f;
    };
    using CompletionCallback = void (*)();

    /// Duration 0, EXPO, EASE_OUT and no delay unless given.
    explicit TweenerParam(float duration = 0.0f, uint16_t transition = kExpo, uint16_t equation = kEaseOut,
                          float delay = 0.0f);
    TweenerParam(const TweenerParam& other) = default;
    TweenerParam& operator=(const TweenerParam& other) = default;
    ~TweenerParam();

    /// A target float and its end value. False, adding nothing, for a null target.
    bool AddProperty(float* target, float end);
    /// A script property and its end value; the set keeps a reference to it. False for null.
    bool AddProperty(const TweenPropertyPtr& property, float end);
    /// Drops every target, marks every held script property completed and releases them.
    void CleanProperties();

    float GetDuration() const
    {
        return m_duration;
    }
    uint16_t GetTransition() const
    {
        return m_transition;
    }
    uint16_t GetEquation() const
    {
        return m_equation;
    }
    float GetDelay() const
    {
        return m_delay;
    }
    float GetElapsed() const
    {
        return m_elapsed;
    }
    bool IsStarted() const
    {
        return m_started;
    }
    bool IsDelayPassed() const
    {
        return m_delayPassed;
    }
    const std::vector<Property>& GetProperties() const
    {
        return m_properties;
    }
    const std::vector<TweenPropertyPtr>& GetScriptProperties() const
    {
        return m_scriptProperties;
    }

    /// On (the default): the elapsed time grows by dt x 1000 per step; off: by 1 per step.
    void SetTimeMode(bool milliseconds)
    {
        m_timeMode = milliseconds;
    }
    /// Restarts after the run: `count` more runs, each preceded by `second` extra ones; both -1 (the default)
    /// for a single run. With reflect, every restart swaps start and end values.
    void SetRepeat(int32_t count, int32_t second, bool reflect)
    {
        m_repeatCount = count;
        m_secondRepeatCount = second;
        m_reflect = reflect;
    }
    /// Plain functions called on completion and on every step; both are cleared once the completion ran.
    void SetCallbacks(CompletionCallback onComplete, CompletionCallback onStep)
    {
        m_onComplete = onComplete;
        m_onStep = onStep;
    }

    /// Same duration, transition, equation and property count, and the same end and start values property by
    /// property; targets, delays and elapsed times are not compared.
    bool operator==(const TweenerParam& other) const;
    bool operator!=(const TweenerParam& other) const
    {
        return !(*this == other);
    }

  private:
    friend class Tweener;

    /// The end of a run: restarts the tween when repeats are configured. A negative answer ends the tween.
    int32_t ApplyRepeat();

    std::vector<TweenPropertyPtr> m_scriptProperties;
    std::vector<Property> m_properties;
    float m_duration = 0.0f;
    uint16_t m_transition = kExpo;
    uint16_t m_equation = kEaseOut;
    float m_delay = 0.0f;
    float m_elapsed = 0.0f;
    bool m_timeMode = true;
    bool m_started = false;
    bool m_delayPassed = true;
    bool m_reflect = false;
    int32_t m_repeatCount = -1;
    int32_t m_secondRepeatCount = -1;
    CompletionCallback m_onComplete = nullptr;
    CompletionCallback m_onStep = nullptr;
};

} // namespace tween
