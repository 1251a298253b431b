#pragma once

#include "core/CCustomEvent.h"
#include "core/CSystemEventHandler.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Recognises quick back-and-forth movements of the mouse. While enabled it listens (order 0) to mouse-move events
// and keeps the last 50 pointer positions that lie at least the magnitude away from the one before, with the time
// of its own clock. Each Update tests the newest samples for direction reversals: triples of samples whose
// newer segment turns back within the threshold angle of a full reversal. When the required count of reversals
// (from the sensitivity) falls within the time window, the buffer is emptied and one shake event (20:0) is
// posted to the common custom-event source; every listener of that event hears it. Main thread only.
class CMouseShakeDetector : public CGenericSystemEventListenerHandler<CMouseShakeDetector>
{
  public:
    /// The shake event: category 20, id 0, neither header nor payload.
    using ShakeEvent = CGenericCustomEventContainer<20, 0, DummyEvent, DummyEvent, 0, 0>;
    static constexpr int32_t kShakeEventType = ShakeEvent::kCategory;
    static constexpr size_t kCapacity = 50;

    struct Sample
    {
        float x = 0.0f;
        float y = 0.0f;
        float time = 0.0f;
    };

    /// Disabled (not listening), time window 1 s, magnitude 30 pixels, threshold 20 degrees, sensitivity 0.5.
    CMouseShakeDetector();
    /// Empties the buffer and leaves the event manager.
    ~CMouseShakeDetector() override;

    /// On: joins the event manager (when not yet in it) with an empty buffer; off: leaves it.
    void Enable(bool on);
    bool IsEnabled() const
    {
        return IsRegistered();
    }
    /// Tests for a shake (emptying the buffer and posting the event when there is one), then advances the
    /// clock by `dt` seconds.
    void Update(float dt);
    /// The handler of mouse-move events: records the position unless the buffer is not empty and the move from
    /// the last sample is shorter than the magnitude. Answers whether it was recorded.
    bool AddSample(SystemEvent* event);
    /// Whether the samples hold the required count of reversals within the time window.
    bool Test() const;

    /// Seconds, held to 0.5 .. 10.
    void SetTime(float seconds);
    /// Pixels, held to 0 .. 100.
    void SetMagnitude(float pixels);
    /// Degrees from a full reversal, held to 0 .. 90; stored as its cosine.
    void SetThreshold(float degrees);
    /// A fraction below 1 (negative counts 0), or a level of 1 and more (1 - min(level / 49, 1)); the required
    /// count of reversals becomes floor((1 - sensitivity) * 48 + 1), from 1 to 49.
    void SetSensitivity(float sensitivity);
    // NaN leaves a setting as it was.

    float GetTime() const
    {
        return m_time;
    }
    float GetMagnitude() const
    {
        return m_magnitude;
    }
    /// The threshold in degrees, from the stored cosine.
    float GetThreshold() const;
    float GetThresholdCosine() const
    {
        return m_thresholdCosine;
    }
    /// The stored fraction (levels converted).
    float GetSensitivity() const
    {
        return m_sensitivity;
    }
    int32_t GetRequiredCount() const
    {
        return m_required;
    }
    float GetClock() const
    {
        return m_clock;
    }
    size_t GetSampleCount() const
    {
        return m_count;
    }
    /// Index 0 is the oldest sample.
    const Sample& GetSample(size_t index) const
    {
        return m_samples[(m_first + index) % kCapacity];
    }
    void Clear()
    {
        m_first = m_count = 0;
    }

  private:
    /// Appends, overwriting the oldest sample when full.
    void Append(const Sample& sample);

    std::array<Sample, kCapacity> m_samples{};
    size_t m_first = 0;
    size_t m_count = 0;
    float m_clock = 0.0f;
    float m_time = 1.0f;
    float m_magnitude = 30.0f;
    float m_magnitudeSquared = 900.0f;
    float m_thresholdCosine;
    float m_sensitivity = 0.5f;
    int32_t m_required = 25;
};
