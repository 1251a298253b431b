#include "components/CComponent.h"

#include "components/ComponentTraits.h"

#include <algorithm>

namespace
{

bool HasTrait(const CComponent* component, uint32_t bit)
{
    return component && (component->GetTraits() & bit) != 0;
}

} // namespace

bool IsUnique(const CComponent* component)
{
    return HasTrait(component, ComponentTrait::kUnique);
}

bool IsUpdate(const CComponent* component)
{
    return HasTrait(component, ComponentTrait::kUpdate);
}

bool IsRender(const CComponent* component)
{
    return HasTrait(component, ComponentTrait::kRender);
}

bool IsTransform(const CComponent* component)
{
    return HasTrait(component, ComponentTrait::kTransform);
}

bool IsEventHandler(const CComponent* component)
{
    return HasTrait(component, ComponentTrait::kHandleEvent);
}

CComponent::~CComponent()
{
    // Children and a parent hold counts on this component, so both are normally gone by now.
    ReleaseChildren();
    Detach();
    m_children.clear();
    m_parent.reset();
    ResetType();
    ResetPath();
}

CComponentPtr CComponent::HoldSelf()
{
    return RefCount() > 0 ? CComponentPtr(this) : CComponentPtr();
}

void CComponent::OnChildAttached(CComponent*)
{
}

void CComponent::OnChildDetached(CComponent*)
{
}

void CComponent::OnSiblingAttached(CComponent*)
{
}

void CComponent::OnSiblingDetached(CComponent*)
{
}

bool CComponent::IsSelfOrAncestorOf(const CComponent* component) const
{
    for (const CComponent* node = component; node; node = node->m_parent.get())
        if (node == this)
            return true;
    return false;
}

bool CComponent::AddChild(CComponent* child)
{
    if (std::find(m_children.begin(), m_children.end(), child) != m_children.end())
        return false;
    m_children.push_back(CComponentPtr(child));
    const CComponentPtr keep(child);
    OnChildAttached(child);
    const ChildVector others = m_children;
    for (const CComponentPtr& other : others)
        if (other.get() != child)
            other->OnSiblingAttached(child);
    return true;
}

bool CComponent::RemoveChild(CComponent* child, bool notifyParent)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return false;
    const CComponentPtr keep(child);
    m_children.erase(it);
    const ChildVector others = m_children;
    for (const CComponentPtr& other : others)
        other->OnSiblingDetached(child);
    if (notifyParent)
        OnChildDetached(child);
    return true;
}

void CComponent::LeaveParent()
{
    m_parent.reset();
    SetBasePath(Name());
}

bool CComponent::Attach(const CComponentPtr& parent)
{
    if (parent && IsSelfOrAncestorOf(parent.get()))
        return false;
    const CComponentPtr self = HoldSelf();
    const CComponentPtr newParent = parent;
    Detach();
    if (!newParent || !newParent->AddChild(this))
        return false;
    SetBasePath(newParent->GetPath());
    m_parent = newParent;
    OnAttach();
    return true;
}

bool CComponent::Detach()
{
    if (!m_parent)
        return false;
    const CComponentPtr self = HoldSelf();
    const CComponentPtr parent = m_parent;
    if (!parent->RemoveChild(this))
        return false;
    OnDetach();
    // A hook that moved the component elsewhere has already settled its parent.
    if (m_parent == parent)
        LeaveParent();
    return true;
}

void CComponent::Reattach()
{
    if (!m_parent)
        return;
    const CComponentPtr self = HoldSelf();
    const CComponentPtr parent = m_parent;
    Detach();
    Attach(parent);
}

void CComponent::ReattachChildren()
{
    if (m_children.empty())
        return;
    const CComponentPtr self = HoldSelf();
    for (size_t count = m_children.size(); count > 0 && !m_children.empty(); --count)
    {
        const CComponentPtr child = m_children.front();
        child->Attach(self);
    }
}

template <class Visit> void CComponent::ForEachChildFromLast(Visit visit)
{
    if (m_children.empty())
        return;
    const CComponentPtr self = HoldSelf();
    const ChildVector children = m_children;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->m_parent.get() == this)
            visit(it->get());
}

void CComponent::DetachChildren()
{
    // A child may leave another behind as it goes (an effect player leaves a destructor); those go as well, or they
    // would keep this component alive through their parent link. The rounds are bounded in case children keep
    // replacing themselves.
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds && !m_children.empty(); ++round)
        ForEachChildFromLast([](CComponent* child) {
            child->DetachChildren();
            child->Reset();
            child->Detach();
        });
}

void CComponent::ReleaseChildren()
{
    ForEachChildFromLast([this](CComponent* child) {
        if (!RemoveChild(child, false))
            return;
        child->OnDetach();
        if (child->m_parent.get() == this)
            child->LeaveParent();
    });
}

void CComponent::OnPathChanged()
{
    ForEachChildFromLast([this](CComponent* child) {
        if (child->GetBasePath() != GetPath())
            child->SetBasePath(GetPath());
    });
}
