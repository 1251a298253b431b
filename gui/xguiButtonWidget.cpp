/*
 * Drives xguiButton's pressed flag from GUI messages: static handler-table entries route mouse
 * down, mouse up and mouse leave messages to members that set or clear the flag. Each member
 * answers true, which marks the message as handled.
 */
#include "gui/xguiButtonWidget.h"

namespace
{

SystemEventHandlerEntry<xguiButtonWidget> s_onDown(xguiMouseDownMessage::kKey, &xguiButtonWidget::OnMouseDownMessage);
SystemEventHandlerEntry<xguiButtonWidget> s_onUp(xguiMouseUpMessage::kKey, &xguiButtonWidget::OnMouseUpMessage);
SystemEventHandlerEntry<xguiButtonWidget> s_onLeave(xguiMouseLeaveMessage::kKey,
                                                    &xguiButtonWidget::OnMouseLeaveMessage);

} // namespace

xguiButtonWidget::xguiButtonWidget() = default;

xguiButtonWidget::~xguiButtonWidget() = default;

bool xguiButtonWidget::OnMouseDownMessage(xguiMessageHeader*, MouseButtonInputEvent*)
{
    SetPressed(true);
    return true;
}

bool xguiButtonWidget::OnMouseUpMessage(xguiMessageHeader*, MouseButtonInputEvent*)
{
    SetPressed(false);
    return true;
}

bool xguiButtonWidget::OnMouseLeaveMessage(xguiMessageHeader*, DummyEvent*)
{
    // Leaving clears the press, so the button is not left pressed when the release happens
    // elsewhere.
    SetPressed(false);
    return true;
}
