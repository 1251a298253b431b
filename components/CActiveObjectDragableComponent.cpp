/*
 * Drag behaviour on the shared carrying base. A press of the drag button while over the object
 * starts carrying in kDragging and reports the start. A release while dragging calls Finish.
 * ReportEnd reports the finish through the callback component.
 */
#include "components/CActiveObjectDragableComponent.h"

#include "components/ComponentTypeId.h"
#include "components/IActiveObjectCallbackComponent.h"

const ComponentTypeId& CActiveObjectDragableComponent::StaticType()
{
    return ComponentTypes::BehaviorDragable();
}

void CActiveObjectDragableComponent::OnMouseButton(const SystemEvent& event)
{
    const MouseButtonInputEvent e = MouseButtonInputEvent::From(event);
    // Other buttons are ignored in every state, so a right click during a left-button drag does
    // not end it.
    if (e.button != m_dragButton)
        return;
    if (m_state == kOver && e.pressed)
    {
        StartCarrying(kDragging, e.x, e.y);
        if (IActiveObjectCallbackComponent* callback = GetCallback())
            callback->DragStarted(e.x, e.y, m_dragButton);
    }
    else if (m_state == kDragging && !e.pressed)
        Finish(e.x, e.y);
}

void CActiveObjectDragableComponent::ReportEnd(int32_t x, int32_t y)
{
    if (IActiveObjectCallbackComponent* callback = GetCallback())
        callback->DragFinished(x, y, m_dragButton);
}
