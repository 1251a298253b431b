#include "components/CActiveObjectPickableComponent.h"

#include "components/ComponentTypeId.h"
#include "components/IActiveObjectCallbackComponent.h"
#include "core/CParamValue.h"

const ComponentTypeId& CActiveObjectPickableComponent::StaticType()
{
    return ComponentTypes::BehaviorPickable();
}

bool CActiveObjectPickableComponent::SetParams(const ParamMap& params)
{
    static const Name kSwap("swap");
    CActiveObjectBehaviorComponent::SetParams(params);
    GetTypedParam(params, kSwap, m_swap);
    return true;
}

void CActiveObjectPickableComponent::OnMouseEnter(int32_t, int32_t)
{
    if (m_state == kOutside)
        m_state = kOver;
}

void CActiveObjectPickableComponent::OnMouseLeave(int32_t x, int32_t y)
{
    Abandon(x, y);
}

void CActiveObjectPickableComponent::OnEnabled()
{
    m_state = kOutside;
}

void CActiveObjectPickableComponent::OnDisabled()
{
    Abandon(m_last.x, m_last.y);
}

void CActiveObjectPickableComponent::OnMouseButton(const SystemEvent& event)
{
    const MouseButtonInputEvent e = MouseButtonInputEvent::From(event);
    if (m_state == kOver && e.button == m_pickButton && e.pressed)
        m_state = kPickPressed;
    else if (m_state == kPickPressed && e.button == m_pickButton && !e.pressed)
    {
        m_state = kPicked;
        m_delta.Set(0, 0);
        m_last.Set(e.x, e.y);
        if (IActiveObjectCallbackComponent* callback = GetCallback())
            callback->Picked(e.x, e.y, m_pickButton);
    }
    else if (m_state == kPicked && e.button == m_dropButton && e.pressed)
        m_state = kDropPressed;
    else if (m_state == kDropPressed && e.button == m_dropButton && !e.pressed)
    {
        m_state = GetTarget() ? kOver : kOutside;
        if (IActiveObjectCallbackComponent* callback = GetCallback())
            callback->Dropped(e.x, e.y, m_dropButton);
    }
}

void CActiveObjectPickableComponent::OnMouseMove(const SystemEvent& event)
{
    if (!IsCarried())
        return;
    const MouseMoveInputEvent e = MouseMoveInputEvent::From(event);
    FollowPointer(e.x, e.y, m_delta, m_last);
}

void CActiveObjectPickableComponent::Abandon(int32_t x, int32_t y)
{
    const bool carried = IsCarried();
    m_state = kOutside;
    if (carried)
        if (IActiveObjectCallbackComponent* callback = GetCallback())
            callback->Dropped(x, y, m_dropButton);
}
