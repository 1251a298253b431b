#include "components/CComponent.h"

#include "components/ComponentReference.h"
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
    // Normally emptied by the last release already; this covers a component destroyed some other way.
    EmptyUncountedReferences();
    // References kept outside this component (its own members are gone by now) lose their owner and count.
    while (!m_ownedReferences.empty())
        m_ownedReferences.back()->ComponentReference::SetOwner(nullptr);
    // A parent holds this component, so none is left by now. The children still link here, and the count is
    // spent: a hook that took a counted reference to this component would delete it a second time. So every link
    // is cut before any hook runs.
    for (const CComponentPtr& child : m_children)
        child->m_parent = nullptr;
    while (!m_children.empty())
    {
        const CComponentPtr child = m_children.back();
        m_children.pop_back();
        const ChildVector others = m_children;
        for (const CComponentPtr& other : others)
            other->OnSiblingDetached(child.get());
        child->OnDetach();
        if (!child->m_parent && !child->GetBasePath().Empty())
            child->SetBasePath(Name());
    }
    m_parent = nullptr;
    ResetType();
    ResetPath();
}

void CComponent::EmptyUncountedReferences()
{
    while (!m_uncountedReferences.empty())
        m_uncountedReferences.back()->LoseTarget();
}

void CComponent::RecountReferences()
{
    std::vector<CComponentPtr> released;
    RecountSubtreeReferences(released);
}

void CComponent::RecountSubtreeReferences(std::vector<CComponentPtr>& released)
{
    // Only bookkeeping: no hook runs, so neither list changes during the walk.
    for (ComponentReference* reference : m_ownedReferences)
        reference->Recount(released);
    for (const CComponentPtr& child : m_children)
        child->RecountSubtreeReferences(released);
}

CComponentPtr CComponent::GetParent() const
{
    // A count of 0 on an attached parent means its destructor is running.
    return m_parent && m_parent->RefCount() > 0 ? CComponentPtr(m_parent) : CComponentPtr();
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
    for (const CComponent* node = component; node; node = node->m_parent)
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
    m_parent = nullptr;
    RecountReferences();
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
    m_parent = newParent.get();
    RecountReferences();
    OnAttach();
    return true;
}

bool CComponent::Detach()
{
    const CComponentPtr parent = GetParent();
    if (!parent)
        return false;
    const CComponentPtr self = HoldSelf();
    if (!parent->RemoveChild(this))
        return false;
    OnDetach();
    // A hook that moved the component elsewhere has already settled its parent.
    if (m_parent == parent.get())
        LeaveParent();
    return true;
}

void CComponent::Reattach()
{
    const CComponentPtr parent = GetParent();
    if (!parent)
        return;
    const CComponentPtr self = HoldSelf();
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
        if ((*it)->m_parent == this)
            visit(it->get());
}

void CComponent::DetachChildren()
{
    // A child may leave another behind as it goes (an effect player leaves a destructor); those go as well, so
    // that the subtree ends taken apart. The rounds are bounded in case children keep replacing themselves.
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
        if (child->m_parent == this)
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
