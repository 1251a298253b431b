/*
 * Lets a script make the active object follow the pointer. AttachToCursor records the pointer's
 * position as the starting point. Each later mouse move passes the step since the last recorded
 * position to MoveTarget and records the new position. DetachFromCursor stops following and resets
 * the recorded position to (-1, -1); the enable and disable hooks do nothing.
 */
#include "components/CActiveObjectCursorAttachableComponent.h"

#include "components/ComponentTypeId.h"
#include "components/MousePointer.h"

#include <cmath>

namespace
{
constexpr float kStill = 1.1920929e-7f; // 2^-23: a smaller step is no step
} // namespace

const ComponentTypeId& CActiveObjectCursorAttachableComponent::StaticType()
{
    return ComponentTypes::BehaviorCursorAttachable();
}

void CActiveObjectCursorAttachableComponent::OnEnabled()
{
}

void CActiveObjectCursorAttachableComponent::OnDisabled()
{
}

void CActiveObjectCursorAttachableComponent::AttachToCursor()
{
    // Without a target or its transform the call returns and changes no state.
    IActiveObjectComponent* target = GetTarget();
    if (!target || !target->GetTransform())
        return;
    const Vector2<int32_t> pointer = ReadMousePointer();
    m_last.Set(static_cast<float>(pointer.x), static_cast<float>(pointer.y));
    m_attached = true;
}

void CActiveObjectCursorAttachableComponent::DetachFromCursor()
{
    m_attached = false;
    m_last.Set(-1.0f, -1.0f);
}

void CActiveObjectCursorAttachableComponent::OnMouseMove(const SystemEvent& event)
{
    if (!m_attached)
        return;
    const MouseMoveInputEvent e = MouseMoveInputEvent::From(event);
    const float x = static_cast<float>(e.x), y = static_cast<float>(e.y);
    const float dx = x - m_last.x, dy = y - m_last.y;
    // Event coordinates are whole numbers, so only a zero step on both axes is skipped, e.g. last
    // (10, 10) and event (10, 10). m_last is not updated then.
    if (std::fabs(dx) <= kStill && std::fabs(dy) <= kStill)
        return;
    m_last.Set(x, y);
    MoveTarget(dx, dy);
}
