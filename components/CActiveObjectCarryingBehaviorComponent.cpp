/*
 * Carrying state machine shared by drag and pick. Entering moves outside to over, and moves while
 * carried step the target through FollowPointer. Leaving or disabling goes through Abandon, which
 * calls the derived ReportEnd only if carrying was under way.
 */
#include "components/CActiveObjectCarryingBehaviorComponent.h"

void CActiveObjectCarryingBehaviorComponent::OnMouseEnter(int32_t, int32_t)
{
    // Only from outside, so entering while carried leaves the carrying state as it is.
    if (m_state == kOutside)
        m_state = kOver;
}

void CActiveObjectCarryingBehaviorComponent::OnMouseLeave(int32_t x, int32_t y)
{
    Abandon(x, y);
}

void CActiveObjectCarryingBehaviorComponent::OnEnabled()
{
    m_state = kOutside;
}

void CActiveObjectCarryingBehaviorComponent::OnDisabled()
{
    Abandon(m_last.x, m_last.y);
}

void CActiveObjectCarryingBehaviorComponent::OnMouseMove(const SystemEvent& event)
{
    if (!IsCarried())
        return;
    const MouseMoveInputEvent e = MouseMoveInputEvent::From(event);
    FollowPointer(e.x, e.y, m_delta, m_last);
}

void CActiveObjectCarryingBehaviorComponent::StartCarrying(int32_t state, int32_t x, int32_t y)
{
    m_state = state;
    m_delta.Set(0, 0);
    m_last.Set(x, y);
}

void CActiveObjectCarryingBehaviorComponent::Finish(int32_t x, int32_t y)
{
    m_state = GetTarget() ? kOver : kOutside;
    ReportEnd(x, y);
}

void CActiveObjectCarryingBehaviorComponent::Abandon(int32_t x, int32_t y)
{
    // Read before the reset, since IsCarried looks at m_state.
    const bool carried = IsCarried();
    m_state = kOutside;
    if (carried)
        ReportEnd(x, y);
}
