/*
 * Pick and drop as a four-step button state machine on the carrying base. A pick press over the
 * object gives kPickPressed, and the pick release starts carrying in kPicked and reports Picked. A
 * drop press then gives kDropPressed, and the drop release calls Finish, with ReportEnd reporting
 * Dropped.
 */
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
    // The base's parameters are read before "swap".
    CActiveObjectCarryingBehaviorComponent::SetParams(params);
    GetTypedParam(params, kSwap, m_swap);
    return true;
}

void CActiveObjectPickableComponent::OnMouseButton(const SystemEvent& event)
{
    const MouseButtonInputEvent e = MouseButtonInputEvent::From(event);
    // Each branch tests the state first, so equal pick and drop buttons still work: with both 1,
    // press and release pick the object, and the next press and release drop it.
    if (m_state == kOver && e.button == m_pickButton && e.pressed)
        m_state = kPickPressed;
    else if (m_state == kPickPressed && e.button == m_pickButton && !e.pressed)
    {
        StartCarrying(kPicked, e.x, e.y);
        if (IActiveObjectCallbackComponent* callback = GetCallback())
            callback->Picked(e.x, e.y, m_pickButton);
    }
    else if (m_state == kPicked && e.button == m_dropButton && e.pressed)
        m_state = kDropPressed;
    else if (m_state == kDropPressed && e.button == m_dropButton && !e.pressed)
        Finish(e.x, e.y);
}

void CActiveObjectPickableComponent::ReportEnd(int32_t x, int32_t y)
{
    if (IActiveObjectCallbackComponent* callback = GetCallback())
        callback->Dropped(x, y, m_dropButton);
}
