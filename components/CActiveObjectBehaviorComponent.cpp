/*
 * Shared base of the behaviours: a query reference to an active object, set up in InitType,
 * refreshed on attach and cleared on detach, reset and destruction. It also has helpers that move
 * that object's transform. SetParams reads the target path and the enabled flag, and FollowPointer
 * turns pointer positions into steps for MoveTarget.
 */
#include "components/CActiveObjectBehaviorComponent.h"

#include "components/ComponentTypeId.h"
#include "core/CParamValue.h"

const ComponentTypeId& CActiveObjectBehaviorComponent::StaticType()
{
    return ComponentTypes::Behavior();
}

CActiveObjectBehaviorComponent::~CActiveObjectBehaviorComponent()
{
    m_target.Clear();
}

bool CActiveObjectBehaviorComponent::SetParams(const ParamMap& params)
{
    static const Name kTarget("target");
    static const Name kEnabled("enabled");
    // A new path rebinds at once only when attached; otherwise the target is dropped until
    // OnAttach refreshes it.
    if (m_target.ReadPath(params, kTarget))
        m_target.Follow(IsAttached());
    // The default is never used on its own: SetEnabled runs only when the key holds a bool.
    bool enabled = true;
    if (GetTypedParam(params, kEnabled, enabled))
        SetEnabled(enabled);
    return true;
}

void CActiveObjectBehaviorComponent::InitType()
{
    IComponent::InitType();
    m_target.SetQuery(this, ComponentTypes::ActiveObject().GetFull(), QueryCriterion::Complete);
}

void CActiveObjectBehaviorComponent::Reset()
{
    m_target.Clear();
    IComponent::Reset();
}

void CActiveObjectBehaviorComponent::OnAttach()
{
    m_target.Refresh();
}

void CActiveObjectBehaviorComponent::OnDetach()
{
    m_target.Clear();
}

IActiveObjectComponent* CActiveObjectBehaviorComponent::GetTarget()
{
    return m_target.Get();
}

IActiveObjectCallbackComponent* CActiveObjectBehaviorComponent::GetCallback()
{
    IActiveObjectComponent* target = GetTarget();
    return target ? target->GetCallback() : nullptr;
}

void CActiveObjectBehaviorComponent::MoveTarget(float dx, float dy)
{
    IActiveObjectComponent* target = GetTarget();
    ITransformComponent* transform = target ? target->GetTransform() : nullptr;
    if (!transform)
        return;
    // Synced first so the position read next is current; the sum is written back as the node's
    // local transform.
    transform->SyncTransform();
    EX::Transform local = transform->GetTransform();
    local.SetPosition(local.GetX() + dx, local.GetY() + dy);
    transform->GetTransformNode()->SetLocalTransform(local);
}

void CActiveObjectBehaviorComponent::FollowPointer(int32_t x, int32_t y, Vector2<int32_t>& delta,
                                                   Vector2<int32_t>& last)
{
    // In 64 bits: positions far apart must not overflow.
    delta.Set(static_cast<int32_t>(int64_t(x) - last.x), static_cast<int32_t>(int64_t(y) - last.y));
    // `last` moves even on a zero step, so the next move is measured from here. For example, last
    // (10, 5) and pointer (13, 5) give delta (3, 0) and move the target 3 units along x.
    last.Set(x, y);
    if (delta.x == 0 && delta.y == 0)
        return;
    MoveTarget(static_cast<float>(delta.x), static_cast<float>(delta.y));
}
