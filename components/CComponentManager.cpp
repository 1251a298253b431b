/*
 * The lookups shared by the managers: a path search over the held components and the release of
 * one that only the manager references.
 */
#include "components/CComponentManager.h"

#include "components/CComponent.h"

CComponentPtr CComponentManager::FindByPath(Name path) const
{
    if (path.Empty())
        return nullptr;
    size_t front = 0;
    size_t back = m_components.size();
    // With five components the path is checked at indices 0, 4, 1, 3, 2.
    while (front < back)
    {
        if (m_components[front]->GetPath() == path)
            return m_components[front];
        ++front;
        if (front < back && m_components[back - 1]->GetPath() == path)
            return m_components[back - 1];
        --back;
    }
    return nullptr;
}

bool CComponentManager::DropOneUnreferenced()
{
    for (size_t i = m_components.size(); i-- > 0;)
        if (m_components[i]->RefCount() == 1)
            return Remove(m_components[i].get());
    return false;
}
