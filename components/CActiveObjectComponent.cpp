/*
 * Binds an active object to its entity and its callback component through two path queries, each
 * resolved into interface references that the getters read. Parameters set the paths and flags,
 * and a path change rebinds at once only when attached. Attach binds, while detach, reset and
 * destruction unbind. A callback component appearing or vanishing beside it rebinds the callback.
 * Pointer and focus notifications pass to the callback only when one is bound.
 */
#include "components/CActiveObjectComponent.h"

#include "components/ComponentTypeId.h"
#include "core/CParamValue.h"

#include <initializer_list>

namespace
{

/// Gives `reference` the target of `source`, unless it holds that already.
void Follow(ComponentReference& reference, const ComponentReference& source)
{
    // Reassigns only on a change, so a rebind that finds the same component leaves the reference
    // untouched.
    if (reference.GetTarget() != source.GetTarget())
        reference.Assign(source.GetTarget());
}

} // namespace

const ComponentTypeId& CActiveObjectComponent::StaticType()
{
    return ComponentTypes::ActiveObject();
}

CActiveObjectComponent::CActiveObjectComponent()
{
    // The three interface references take this component as owner before any bind assigns them a
    // target.
    for (ComponentReference* reference :
         std::initializer_list<ComponentReference*>{&m_entity, &m_transform, &m_callbackInterface})
        reference->SetOwner(this);
}

CActiveObjectComponent::~CActiveObjectComponent()
{
    BindTarget(false);
    BindCallback(false);
}

bool CActiveObjectComponent::SetParams(const ParamMap& params)
{
    static const Name kTarget("target");
    static const Name kCallback("callback");
    static const Name kPriority("priority");
    static const Name kOccluder("occluder");
    static const Name kDynamic("dynamic");
    static const Name kEnabled("enabled");
    static const Name kCursor("cursor");
    Name name;
    // SetTarget and SetCallback rebind only when attached, so parameters read before attach just
    // store the paths for the later OnAttach.
    if (GetTypedParam(params, kTarget, name))
        SetTarget(name);
    if (GetTypedParam(params, kCallback, name))
        SetCallback(name);
    int32_t priority = 0;
    if (GetTypedParam(params, kPriority, priority))
        SetPriority(priority);
    bool flag = false;
    if (GetTypedParam(params, kOccluder, flag))
        SetOccluder(flag);
    if (GetTypedParam(params, kDynamic, flag))
        SetDynamic(flag);
    if (GetTypedParam(params, kEnabled, flag))
        SetEnabled(flag);
    if (GetTypedParam(params, kCursor, name))
        SetCursor(name);
    return true;
}

void CActiveObjectComponent::InitType()
{
    IComponent::InitType();
    m_target.SetQuery(this, ComponentTypes::Entity().GetFull(), QueryCriterion::Base);
    m_callback.SetQuery(this, ComponentTypes::ActiveObjectCallback().GetFull(), QueryCriterion::Complete);
}

void CActiveObjectComponent::Reset()
{
    BindTarget(false);
    BindCallback(false);
    IComponent::Reset();
}

void CActiveObjectComponent::OnAttach()
{
    BindTarget(true);
    BindCallback(true);
}

void CActiveObjectComponent::OnDetach()
{
    BindTarget(false);
    BindCallback(false);
}

void CActiveObjectComponent::OnSiblingAttached(CComponent* sibling)
{
    // Only a sibling of the exact callback type rebinds here; an entity sibling waits for the next
    // attach or SetTarget.
    if (sibling && sibling->GetType() == ComponentTypes::ActiveObjectCallback().GetFull())
        BindCallback(IsAttached());
}

void CActiveObjectComponent::OnSiblingDetached(CComponent* sibling)
{
    if (sibling && sibling->GetType() == ComponentTypes::ActiveObjectCallback().GetFull())
        BindCallback(IsAttached());
}

void CActiveObjectComponent::SetTarget(Name path)
{
    m_target.SetPath(path);
    BindTarget(IsAttached());
}

void CActiveObjectComponent::SetCallback(Name path)
{
    m_callback.SetPath(path);
    BindCallback(IsAttached());
}

void CActiveObjectComponent::BindTarget(bool attached)
{
    if (attached)
    {
        // The query is refreshed first, then both entity-side references follow its single result,
        // so entity and transform always come from the same component.
        m_target.Refresh();
        Follow(m_entity, m_target);
        Follow(m_transform, m_target);
        return;
    }
    // Query and references are cleared together, so no reference keeps the old target after an
    // unbind.
    m_target.Clear();
    m_entity.Clear();
    m_transform.Clear();
}

void CActiveObjectComponent::BindCallback(bool attached)
{
    if (attached)
    {
        m_callback.Refresh();
        Follow(m_callbackInterface, m_callback);
        return;
    }
    m_callback.Clear();
    m_callbackInterface.Clear();
}

void CActiveObjectComponent::OnMouseEnter(int32_t x, int32_t y)
{
    if (IActiveObjectCallbackComponent* callback = GetCallback())
        callback->MouseEnter(x, y);
}

void CActiveObjectComponent::OnMouseLeave(int32_t x, int32_t y)
{
    if (IActiveObjectCallbackComponent* callback = GetCallback())
        callback->MouseLeave(x, y);
}

void CActiveObjectComponent::OnFocusGain()
{
    if (IActiveObjectCallbackComponent* callback = GetCallback())
        callback->FocusGain();
}

void CActiveObjectComponent::OnFocusLost()
{
    if (IActiveObjectCallbackComponent* callback = GetCallback())
        callback->FocusLost();
}
