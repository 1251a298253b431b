/*
 * Tracks the mouse for the hand. Static handler-table entries route mouse moves, button events and
 * GUI enter and leave messages to CHand's members. Moves place the transform node at the pointer,
 * and button events keep one press record per button and turn a close press and release into a
 * click. Every handler answers false, so later listeners still get the event.
 */
#include "gui/CHand.h"

#include <cmath>

namespace
{

SystemEventHandlerEntry<CHand> s_onMove(SystemEventType::MouseMove, &CHand::OnMouseMove);
SystemEventHandlerEntry<CHand> s_onButton(SystemEventType::MouseButton, &CHand::OnMouseButton);
SystemEventHandlerEntry<CHand> s_onGuiEnter(xguiGuiEnterMessage::kKey, &CHand::OnGuiEnter);
SystemEventHandlerEntry<CHand> s_onGuiLeave(xguiGuiLeaveMessage::kKey, &CHand::OnGuiLeave);

} // namespace

CHand::CHand() : CGenericSystemEventListenerHandler<CHand>(kListenerOrder)
{
}

// The listener base leaves the event chain.
CHand::~CHand() = default;

void CHand::Initialize()
{
    m_presses.fill(PressRecord());
}

bool CHand::OnMouseMove(SystemEvent* event)
{
    const MouseMoveInputEvent move = MouseMoveInputEvent::From(*event);
    // The transform is synced before it is read, so the new position is written into the current
    // transform.
    m_transform.SyncTransform();
    EX::Transform transform = m_transform.GetTransform();
    transform.SetPosition(static_cast<float>(move.x), static_cast<float>(move.y));
    m_transform.SetTransform(transform);
    return false;
}

bool CHand::OnMouseButton(SystemEvent* event)
{
    const MouseButtonInputEvent button = MouseButtonInputEvent::From(*event);
    // Only buttons 0 to 5 have records, and any other button is ignored.
    if (button.button < 0 || button.button >= static_cast<int32_t>(m_presses.size()))
        return false;
    PressRecord& record = m_presses[static_cast<size_t>(button.button)];
    if (button.pressed)
    {
        record.pressed = true;
        record.press = button;
    }
    else if (record.pressed)
    {
        // A release without a recorded press skips this branch. Example: a press at (10, 10) and a
        // release at (70, 90) give 60 and 80, a distance of exactly 100, which is not under the
        // limit, so there is no click.
        const float dx = static_cast<float>(button.x - record.press.x);
        const float dy = static_cast<float>(button.y - record.press.y);
        // The record is cleared whether or not the pair makes a click.
        record = PressRecord();
        if (std::sqrt(dx * dx + dy * dy) < kClickDistance)
            EmitClick(button);
    }
    return false;
}

bool CHand::OnGuiEnter(xguiMessageHeader*, DummyEvent*)
{
    m_pointerOverGui = true;
    return false;
}

bool CHand::OnGuiLeave(xguiMessageHeader*, DummyEvent*)
{
    m_pointerOverGui = false;
    return false;
}

void CHand::EmitClick(const MouseButtonInputEvent& release)
{
    NotifyListeners([&release](CHandListener* listener) { listener->OnHandClick(release); });
    CCommonCustomEventSource::Instance()->Post(CustomEventPtr(new CHandClickEvent(release)));
}
