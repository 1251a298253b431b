#include "components/CActiveObjectDragableComponent.h"

#include "components/ComponentTypeId.h"
#include "components/IActiveObjectCallbackComponent.h"

const ComponentTypeId& CActiveObjectDragableComponent::StaticType()
{
    return ComponentTypes::BehaviorDragable();
}

void CActiveObjectDragableComponent::OnMouseEnter(int32_t, int32_t)
{
    if (m_state == kOutside)
        m_state = kOver;
}

void CActiveObjectDragableComponent::OnMouseLeave(int32_t x, int32_t y)
{
    Abandon(x, y);
}

void CActiveObjectDragableComponent::OnEnabled()
{
    m_state = kOutside;
}

void CActiveObjectDragableComponent::OnDisabled()
{
    Abandon(m_last.x, m_last.y);
}

void CActiveObjectDragableComponent::OnMouseButton(const SystemEvent& event)
{
    const MouseButtonInputEvent e = MouseButtonInputEvent::From(event);
    if (e.button != m_dragButton)
        return;
    if (m_state == kOver && e.pressed)
    {
        m_state = kDragging;
        m_delta.Set(0, 0);
        m_last.Set(e.x, e.y);
        if (IActiveObjectCallbackComponent* callback = GetCallback())
            callback->DragStarted(e.x, e.y, m_dragButton);
    }
    else if (m_state == kDragging && !e.pressed)
        Finish(e.x, e.y);
}

void CActiveObjectDragableComponent::OnMouseMove(const SystemEvent& event)
{
    if (m_state != kDragging)
        return;
    const MouseMoveInputEvent e = MouseMoveInputEvent::From(event);
    FollowPointer(e.x, e.y, m_delta, m_last);
}

void CActiveObjectDragableComponent::Finish(int32_t x, int32_t y)
{
    m_state = GetTarget() ? kOver : kOutside;
    if (IActiveObjectCallbackComponent* callback = GetCallback())
        callback->DragFinished(x, y, m_dragButton);
}

void CActiveObjectDragableComponent::Abandon(int32_t x, int32_t y)
{
    const bool dragging = m_state == kDragging;
    m_state = kOutside;
    if (dragging)
        if (IActiveObjectCallbackComponent* callback = GetCallback())
            callback->DragFinished(x, y, m_dragButton);
}
