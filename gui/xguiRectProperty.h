#pragma once

#include "core/Box2.h"
#include "core/Vector2.h"

#include <functional>

// Four floats and an enabled flag, held three times by every widget: as margins and padding (left, top, right,
// bottom) and as size limits (minimum width, maximum width, minimum height, maximum height; a limit of 0 or less
// means none). A disabled property has no effect anywhere. The owning widget installs a change callback, which
// runs once per call that changed anything. Main thread only.
class xguiRectProperty
{
  public:
    xguiRectProperty() = default;
    xguiRectProperty(const xguiRectProperty&) = delete;
    xguiRectProperty& operator=(const xguiRectProperty&) = delete;

    /// The function run after every change; an empty one silences the property.
    void SetChangeCallback(std::function<void()> callback)
    {
        m_onChange = std::move(callback);
    }

    /// Margins and padding: each value is held to 0 or more and replaces the stored one when they differ by more
    /// than 2^-23; a different enabled flag is stored. One callback when anything changed.
    void Set(float left, float top, float right, float bottom, bool enabled);
    /// Size limits, stored as given in this order; a positive minimum above its maximum raises the maximum to it,
    /// a positive maximum below its minimum lowers the minimum to it. One callback when anything changed.
    void SetRanges(float minWidth, float maxWidth, float minHeight, float maxHeight, bool enabled);
    /// Stores the flag; one callback when it changed.
    void SetEnabled(bool enabled);

    /// When enabled: moves the first corner by (+left, +top) and the second by (-right, -bottom).
    void Deflate(Box2<float>& rect) const;
    /// When enabled, per axis: a positive minimum raises a smaller value, then a positive maximum lowers a greater one.
    void ClampSize(Vector2<float>& size) const;

    bool IsEnabled() const
    {
        return m_enabled;
    }
    float GetLeft() const
    {
        return m_left;
    }
    float GetTop() const
    {
        return m_top;
    }
    float GetRight() const
    {
        return m_right;
    }
    float GetBottom() const
    {
        return m_bottom;
    }
    // The same four values read as size limits.
    float GetMinWidth() const
    {
        return m_left;
    }
    float GetMaxWidth() const
    {
        return m_top;
    }
    float GetMinHeight() const
    {
        return m_right;
    }
    float GetMaxHeight() const
    {
        return m_bottom;
    }

  private:
    void NotifyChanged();

    std::function<void()> m_onChange;
    float m_left = 0.0f;
    float m_top = 0.0f;
    float m_right = 0.0f;
    float m_bottom = 0.0f;
    bool m_enabled = false;
};
