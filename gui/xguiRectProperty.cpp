/*
 * Stores four floats and a flag, compares each new value with the stored one through Differs, and
 * fires the callback once per call after every field is written. Set reads the fields as margins;
 * SetRanges reads them as width limits in left/top and height limits in right/bottom. Deflate and
 * ClampSize act only when the property is enabled.
 */
#include "gui/xguiRectProperty.h"

#include <algorithm>
#include <cmath>

namespace
{

// NaN never differs, so it is never stored.
bool Differs(float stored, float value)
{
    // kFloatEpsilon is the threshold, so 5.0 followed by 5.00001 is a change, but a difference
    // under 2^-23 is not.
    return std::fabs(value - stored) > kFloatEpsilon;
}

} // namespace

void xguiRectProperty::Set(float left, float top, float right, float bottom, bool enabled)
{
    bool changed = false;
    float* const fields[4] = {&m_left, &m_top, &m_right, &m_bottom};
    const float values[4] = {left, top, right, bottom};
    for (int i = 0; i < 4; ++i)
    {
        // Held to 0 first: giving -3 again after it was stored as 0 is no change.
        const float value = values[i] < 0.0f ? 0.0f : values[i];
        if (Differs(*fields[i], value))
        {
            *fields[i] = value;
            changed = true;
        }
    }
    if (enabled != m_enabled)
    {
        m_enabled = enabled;
        changed = true;
    }
    if (changed)
        NotifyChanged();
}

void xguiRectProperty::SetRanges(float minWidth, float maxWidth, float minHeight, float maxHeight, bool enabled)
{
    bool changed = false;
    // Conflicts are settled as each value is stored: SetRanges(50, 20, ...) stores minimum 50,
    // then maximum 20 lowers the minimum to 20, leaving 20..20.
    const auto storeMin = [&changed](float& minimum, float& maximum, float value) {
        if (!Differs(minimum, value))
            return;
        minimum = value;
        changed = true;
        if (value > 0.0f && value > maximum)
            maximum = value;
    };
    const auto storeMax = [&changed](float& minimum, float& maximum, float value) {
        if (!Differs(maximum, value))
            return;
        maximum = value;
        changed = true;
        if (value > 0.0f && value < minimum)
            minimum = value;
    };
    // Width limits live in left and top and height limits in right and bottom; the maximum is
    // stored after the minimum, so it wins a conflict.
    storeMin(m_left, m_top, minWidth);
    storeMax(m_left, m_top, maxWidth);
    storeMin(m_right, m_bottom, minHeight);
    storeMax(m_right, m_bottom, maxHeight);
    if (enabled != m_enabled)
    {
        m_enabled = enabled;
        changed = true;
    }
    if (changed)
        NotifyChanged();
}

void xguiRectProperty::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    NotifyChanged();
}

void xguiRectProperty::Deflate(Box2<float>& rect) const
{
    if (!m_enabled)
        return;
    rect.min.x += m_left;
    rect.min.y += m_top;
    rect.max.x -= m_right;
    rect.max.y -= m_bottom;
}

void xguiRectProperty::ClampSize(Vector2<float>& size) const
{
    if (!m_enabled)
        return;
    const auto clamp = [](float& value, float minimum, float maximum) {
        // A limit of 0 or less is no limit; with minimum 10 and maximum 5, a value of 3 becomes 10
        // and then 5, so the maximum wins.
        if (minimum > 0.0f && value < minimum)
            value = minimum;
        if (maximum > 0.0f && value > maximum)
            value = maximum;
    };
    clamp(size.x, m_left, m_top);
    clamp(size.y, m_right, m_bottom);
}

void xguiRectProperty::NotifyChanged()
{
    if (m_onChange)
        m_onChange();
}
