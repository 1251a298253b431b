/*
 * Keeps a three-state record of the pointer against the object and turns raw button events into
 * down, up and click reports for the object's callback component. Enter and leave move the state,
 * and enabling or disabling resets it.
 */
#include "components/CActiveObjectClickableComponent.h"

#include "components/ComponentTypeId.h"
#include "components/IActiveObjectCallbackComponent.h"

const ComponentTypeId& CActiveObjectClickableComponent::StaticType()
{
    return ComponentTypes::BehaviorClickable();
}

void CActiveObjectClickableComponent::OnMouseEnter(int32_t, int32_t)
{
    m_state = kOver;
}

void CActiveObjectClickableComponent::OnMouseLeave(int32_t, int32_t)
{
    m_state = kOutside;
}

void CActiveObjectClickableComponent::OnEnabled()
{
    m_state = kOutside;
}

void CActiveObjectClickableComponent::OnDisabled()
{
    m_state = kOutside;
}

void CActiveObjectClickableComponent::OnMouseButton(const SystemEvent& event)
{
    const MouseButtonInputEvent e = MouseButtonInputEvent::From(event);
    // Down and up go out for every button while the pointer is inside, before the click checks
    // below.
    if (m_state != kOutside)
        if (IActiveObjectCallbackComponent* callback = GetCallback())
        {
            if (e.pressed)
                callback->MouseDown(e.x, e.y, e.button);
            else
                callback->MouseUp(e.x, e.y, e.button);
        }
    if (e.button != m_clickButton)
        return;
    if (m_state == kOver && e.pressed)
        m_state = kPressed;
    else if (m_state == kPressed && !e.pressed)
    {
        // Back to over, so a second press without leaving starts a new click.
        m_state = kOver;
        if (IActiveObjectCallbackComponent* callback = GetCallback())
            callback->MouseClick(e.x, e.y, m_clickButton);
    }
}
