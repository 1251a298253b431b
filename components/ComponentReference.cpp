/*
 * Tracks a reference's target and its place in two lists: the owner's owned references and, for an
 * owner or ancestor target, the target's uncounted references. Hold and LetGo bracket every change
 * of target or owner. Recount switches counting without replacing the target.
 */
#include "components/ComponentReference.h"

#include <algorithm>

namespace
{

void Unlist(std::vector<ComponentReference*>& list, const ComponentReference* reference)
{
    list.erase(std::remove(list.begin(), list.end(), reference), list.end());
}

} // namespace

ComponentReference::~ComponentReference()
{
    LetGo();
    if (m_owner)
        Unlist(m_owner->m_ownedReferences, this);
}

void ComponentReference::SetOwner(CComponent* owner)
{
    if (owner == m_owner)
        return;
    if (m_owner)
        Unlist(m_owner->m_ownedReferences, this);
    m_owner = owner;
    if (m_owner)
        m_owner->m_ownedReferences.push_back(this);
    if (!m_target)
        return;
    // The same target, counted or not as the new owner decides.
    const CComponentPtr target = m_target;
    // Letting go and holding again redoes the ancestor test against the new owner, while the local
    // copy keeps the target alive in between.
    LetGo();
    Hold(target);
}

void ComponentReference::Assign(const CComponentPtr& target)
{
    // `target` may be this reference's own target, and the old target may hold the last count of the new one.
    const CComponentPtr next = target;
    LetGo();
    Hold(next);
    OnTargetChanged();
}

bool ComponentReference::IsAboveOwner(const CComponent* target) const
{
    return target && m_owner && target->IsSelfOrAncestorOf(m_owner);
}

void ComponentReference::Hold(const CComponentPtr& target)
{
    if (IsAboveOwner(target.get()))
    {
        // Built without a count. The target lists this reference so that it can empty the
        // reference when it goes.
        m_target = CComponentPtr(target.get(), false);
        m_uncounted = true;
        target->m_uncountedReferences.push_back(this);
        return;
    }
    m_target = target;
}

void ComponentReference::LetGo()
{
    if (!m_uncounted)
    {
        m_target.reset();
        return;
    }
    Unlist(m_target->m_uncountedReferences, this);
    m_target.detach();
    m_uncounted = false;
}

void ComponentReference::Recount(std::vector<CComponentPtr>& released)
{
    if (!m_target || IsAboveOwner(m_target.get()) == m_uncounted)
        return;
    CComponent* target = m_target.get();
    if (m_uncounted)
    {
        LetGo();
        m_target = CComponentPtr(target);
        return;
    }
    // Moving the counted pointer into `released` defers dropping the count, which could free
    // components while the caller is still walking the tree.
    released.push_back(std::move(m_target));
    m_target = CComponentPtr(target, false);
    m_uncounted = true;
    target->m_uncountedReferences.push_back(this);
}

void ComponentReference::LoseTarget()
{
    LetGo();
    OnTargetChanged();
}
