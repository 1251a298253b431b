/*
 * Holds one tween's targets and timing; Tweener reads and advances its private state directly.
 */
#include "scene/TweenerParam.h"

#include <utility>

namespace tween
{

TweenerParam::TweenerParam(float duration, uint16_t transition, uint16_t equation, float delay)
    : m_duration(duration), m_transition(transition), m_equation(equation), m_delay(delay),
      m_delayPassed(!(delay > 0.0f))
{
}

TweenerParam::~TweenerParam()
{
    CleanProperties();
}

bool TweenerParam::AddProperty(float* target, float end)
{
    if (!target)
        return false;
    m_properties.push_back(Property{target, end, *target});
    return true;
}

bool TweenerParam::AddProperty(const TweenPropertyPtr& property, float end)
{
    if (!property)
        return false;
    // Held before its float is added, so the target stays alive as long as the set holds it.
    m_scriptProperties.push_back(property);
    return AddProperty(property->GetTarget(), end);
}

void TweenerParam::CleanProperties()
{
    m_properties.clear();
    for (const TweenPropertyPtr& property : m_scriptProperties)
        property->MarkCompleted();
    m_scriptProperties.clear();
}

bool TweenerParam::operator==(const TweenerParam& other) const
{
    if (m_duration != other.m_duration || m_transition != other.m_transition || m_equation != other.m_equation ||
        m_properties.size() != other.m_properties.size())
        return false;
    for (size_t i = 0; i < m_properties.size(); ++i)
        if (m_properties[i].end != other.m_properties[i].end || m_properties[i].start != other.m_properties[i].start)
            return false;
    return true;
}

int32_t TweenerParam::ApplyRepeat()
{
    if (m_repeatCount < 0 && m_secondRepeatCount < 0)
        return m_repeatCount;
    m_elapsed = 0.0f;
    m_started = false;
    for (Property& property : m_properties)
    {
        // Reflect swaps before the reset, so the next run heads back to where this one began.
        if (m_reflect)
            std::swap(property.start, property.end);
        if (property.target)
            *property.target = property.start;
    }
    // Example with count 1 and second 2: successive ends return 1, 0, 0, then -1, so the set runs
    // four times.
    if (m_repeatCount < m_secondRepeatCount)
    {
        --m_secondRepeatCount;
        return m_repeatCount;
    }
    return --m_repeatCount;
}

} // namespace tween
