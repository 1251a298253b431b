/*
 * Keeps a ring buffer of spaced-out mouse positions, each stamped with the detector's own clock,
 * and looks in it for back-and-forth turns. The static handler entry sends mouse-move events to
 * AddSample while the detector is registered. Update runs Test before it advances the clock, so
 * samples recorded during a tick carry the clock value from before that tick's dt. The setters
 * clamp their input and store derived values (squared magnitude, threshold cosine, required
 * count), so AddSample and Test only have to compare.
 */
#include "interactive/CMouseShakeDetector.h"

#include "core/Log.h"
#include "core/Vector2.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float kDefaultThresholdRadians = 0.34906584f; // 20 degrees

SystemEventHandlerEntry<CMouseShakeDetector> s_onMove(SystemEventType::MouseMove, &CMouseShakeDetector::AddSample);

} // namespace

CMouseShakeDetector::CMouseShakeDetector()
    : CGenericSystemEventListenerHandler<CMouseShakeDetector>(false, 0),
      m_thresholdCosine(std::cos(kDefaultThresholdRadians))
{
}

CMouseShakeDetector::~CMouseShakeDetector()
{
    Clear();
    if (IsRegistered())
        Unregister();
}

void CMouseShakeDetector::Enable(bool on)
{
    if (on && !IsRegistered())
    {
        Register();
        // Clearing after Register keeps samples from an earlier enabled period out of the new
        // test.
        Clear();
    }
    else if (!on && IsRegistered())
        Unregister();
}

void CMouseShakeDetector::Update(float dt)
{
    if (Test())
    {
        // Emptying the buffer before posting stops the same reversals from posting again on the
        // next Update.
        Clear();
        CCommonCustomEventSource::Instance()->Post(new ShakeEvent());
    }
    m_clock += dt;
}

bool CMouseShakeDetector::AddSample(SystemEvent* event)
{
    if (!event)
        return false;
    const MouseMoveInputEvent move = MouseMoveInputEvent::From(*event);
    const Sample sample{static_cast<float>(move.x), static_cast<float>(move.y), m_clock};
    if (m_count > 0)
    {
        const Sample& last = GetSample(m_count - 1);
        const float dx = sample.x - last.x, dy = sample.y - last.y;
        // Squared distances avoid a square root: with the default 30 pixels, a move of (20, 20)
        // gives 800 < 900 and is dropped.
        if (dx * dx + dy * dy < m_magnitudeSquared)
            return false;
    }
    Append(sample);
    return true;
}

void CMouseShakeDetector::Append(const Sample& sample)
{
    // Until the buffer is full, writes go after the newest sample; once full, the oldest slot is
    // overwritten and m_first advances, so index 0 stays the oldest.
    if (m_count < kCapacity)
        m_samples[(m_first + m_count++) % kCapacity] = sample;
    else
    {
        m_samples[m_first] = sample;
        m_first = (m_first + 1) % kCapacity;
    }
}

bool CMouseShakeDetector::Test() const
{
    int32_t count = 0;
    float span = 0.0f;
    // Triples from the newest back, two samples apart; sample 0 never starts one.
    for (size_t n = m_count - 1; m_count > 0 && n >= 3; n -= 2)
    {
        // a is the newest of the three, so u is the later segment and v the earlier one.
        const Sample &a = GetSample(n), &b = GetSample(n - 1), &c = GetSample(n - 2);
        const float dt1 = a.time - b.time, dt2 = b.time - c.time;
        // A newer sample stamped earlier than an older one ends the scan, and the count found so
        // far stands.
        if (dt1 < 0.0f || dt2 < 0.0f)
        {
            LogPrint(LOG_TRACE, "mouseshake", "Buffer overrun");
            break;
        }
        Vector2<float> u(a.x - b.x, a.y - b.y), v(b.x - c.x, b.y - c.y);
        u.Normalize();
        v.Normalize();
        // The negated dot product of unit vectors is 1 for a full reversal and 0 at a right angle,
        // so a turn counts when it lies within the threshold angle of straight back.
        const float reversal = -(u.x * v.x + u.y * v.y);
        if (reversal >= 0.0f && reversal >= m_thresholdCosine)
        {
            ++count;
            span += dt1 + dt2;
            // The scan stops as soon as either limit is reached, but the result needs both the
            // count reached and the summed time within the window.
            if (count >= m_required || span >= m_time)
                break;
        }
    }
    return count >= m_required && span <= m_time;
}

void CMouseShakeDetector::SetTime(float seconds)
{
    // The NaN check is needed because std::clamp would pass a NaN through.
    if (!std::isnan(seconds))
        m_time = std::clamp(seconds, 0.5f, 10.0f);
}

void CMouseShakeDetector::SetMagnitude(float pixels)
{
    if (std::isnan(pixels))
        return;
    m_magnitude = std::clamp(pixels, 0.0f, 100.0f);
    m_magnitudeSquared = m_magnitude * m_magnitude;
}

void CMouseShakeDetector::SetThreshold(float degrees)
{
    if (!std::isnan(degrees))
        m_thresholdCosine = std::cos(std::clamp(degrees, 0.0f, 90.0f) * kDegreesToRadians);
}

float CMouseShakeDetector::GetThreshold() const
{
    // The clamp keeps the stored cosine inside acos's domain.
    return std::acos(std::clamp(m_thresholdCosine, -1.0f, 1.0f)) * kRadiansToDegrees;
}

void CMouseShakeDetector::SetSensitivity(float sensitivity)
{
    if (std::isnan(sensitivity))
        return;
    if (sensitivity < 1.0f)
        m_sensitivity = std::max(sensitivity, 0.0f);
    else
        m_sensitivity = 1.0f - std::min(sensitivity / 49.0f, 1.0f);
    // Examples: a fraction of 0.75 gives floor(0.25 * 48 + 1) = 13; a level of 49 gives a fraction
    // of 0 and so 49; a level of 1 gives about 0.98 and so 1.
    m_required = static_cast<int32_t>(std::floor((1.0f - m_sensitivity) * 48.0f + 1.0f));
}
