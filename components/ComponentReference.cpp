#include "components/ComponentReference.h"

#include <algorithm>

ComponentReference::~ComponentReference()
{
    LetGo();
}

void ComponentReference::SetOwner(CComponent* owner)
{
    if (owner == m_owner)
        return;
    m_owner = owner;
    if (!m_target)
        return;
    // The same target, counted or not as the new owner decides.
    const CComponentPtr target = m_target;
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

void ComponentReference::Hold(const CComponentPtr& target)
{
    if (target && m_owner && target->IsSelfOrAncestorOf(m_owner))
    {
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
    auto& list = m_target->m_uncountedReferences;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_target.detach();
    m_uncounted = false;
}

void ComponentReference::LoseTarget()
{
    LetGo();
    OnTargetChanged();
}
