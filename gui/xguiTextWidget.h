#pragma once

#include "gui/xguiText.h"
#include "gui/xguiWidget.h"

#include <cstdint>

// A widget that shows a text in its client rectangle, turned by its angle. With auto height (the default) the text
// wraps at the widget's width without a height limit and the widget's height follows the text: its height limits
// are held at the text's measured height. A text widget is transparent to the pointer: it never becomes hovered or
// focused. The text, its font and flow flags are set through GetText(). Main thread only.
class xguiTextWidget : public xguiWidget
{
  public:
    xguiTextWidget();
    ~xguiTextWidget() override;

    xguiText& GetText()
    {
        return m_text;
    }
    const xguiText& GetText() const
    {
        return m_text;
    }

    /// Radians.
    void SetAngle(float angle)
    {
        m_angle = angle;
    }
    float GetAngle() const
    {
        return m_angle;
    }

    /// Nothing when unchanged; otherwise stores the flag and fits the height (turning it off frees the height
    /// limits and keeps the current size).
    void SetAutoHeight(bool autoHeight);
    bool GetAutoHeight() const
    {
        return m_autoHeight;
    }
    /// With auto height: the text's box becomes (width, 0) and the height limits the text's measured height, which
    /// resizes the widget. Without: enabled size limits are disabled. Guarded against the re-entry the resize
    /// causes.
    void UpdateAutoHeight();

  protected:
    /// Draws the text into the client rectangle at the widget's world position.
    void OnRender() override;
    /// Gives the text a box of the widget's size (laying it out again) when it differs.
    void OnResize() override;

  private:
    xguiText m_text;
    float m_angle = 0.0f;
    bool m_autoHeight = true;
    int32_t m_updateDepth = 0;
};
