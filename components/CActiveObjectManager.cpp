/*
 * Keeps the active-object list sorted by component address so Find can bisect it. Add and Remove
 * rely on that order to keep each component listed once, and Rebuild refills the list from a
 * component manager.
 */
#include "components/CActiveObjectManager.h"

#include "components/CComponentManager.h"
#include "components/IActiveObjectComponent.h"

#include <algorithm>
#include <functional>

std::vector<ActiveObjectEntry>::iterator CActiveObjectManager::Find(const CComponent* component)
{
    return std::lower_bound(m_entries.begin(), m_entries.end(), component,
                            [](const ActiveObjectEntry& entry, const CComponent* key) {
                                // std::less gives a total order on pointers to unrelated objects,
                                // which the built-in < does not promise.
                                return std::less<const CComponent*>()(entry.component.get(), key);
                            });
}

void CActiveObjectManager::Rebuild(const CComponentManager& manager)
{
    m_entries.clear();
    for (const CComponentPtr& component : manager.GetComponents())
        Add(component);
}

void CActiveObjectManager::Add(const CComponentPtr& component)
{
    if (!component)
        return;
    auto place = Find(component.get());
    if (place != m_entries.end() && place->component == component)
        return;
    // The cast yields null for a component that is not an active object; it is still listed, with
    // a null interface.
    m_entries.insert(place, ActiveObjectEntry{component, dynamic_cast<IActiveObjectComponent*>(component.get())});
}

bool CActiveObjectManager::Remove(const CComponent* component)
{
    auto place = Find(component);
    // lower_bound returns the first entry not below the key, so a different address there means
    // the component is absent.
    if (place == m_entries.end() || place->component.get() != component)
        return false;
    m_entries.erase(place);
    return true;
}
