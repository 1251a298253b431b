#include "gui/xguiTextWidget.h"

#include "gui/WidgetDrawing.h"

xguiTextWidget::xguiTextWidget() : m_text(this)
{
    SetTransparent(true);
}

xguiTextWidget::~xguiTextWidget()
{
    // The text outlives nothing it could report to.
    m_text.SetOwner(nullptr);
}

void xguiTextWidget::SetAutoHeight(bool autoHeight)
{
    if (autoHeight == m_autoHeight)
        return;
    m_autoHeight = autoHeight;
    UpdateAutoHeight();
}

void xguiTextWidget::UpdateAutoHeight()
{
    if (m_updateDepth != 0)
        return;
    ++m_updateDepth;
    xguiRectProperty& limits = GetSizeLimits();
    if (m_autoHeight)
    {
        m_text.SetBoxSize(GetWidth(), 0.0f);
        const float height = m_text.GetMeasuredHeight();
        // The limits' change resizes the widget, whose OnResize lays the text out in the new box.
        limits.SetRanges(limits.GetMinWidth(), limits.GetMaxWidth(), height, height, true);
    }
    else if (limits.IsEnabled())
        limits.SetEnabled(false);
    --m_updateDepth;
}

void xguiTextWidget::OnRender()
{
    m_text.RenderRotated(WidgetDrawing::ToRect(GetScreenRect()), m_angle);
}

void xguiTextWidget::OnResize()
{
    // The text compares the box itself and lays out again only on a change.
    m_text.SetBoxSize(GetWidth(), GetHeight());
}
