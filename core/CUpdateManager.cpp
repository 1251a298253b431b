#include "core/CUpdateManager.h"

#include <algorithm>

bool CUpdateManager::RegisterUpdateUnit(CUpdateUnit* unit)
{
    if (!unit)
        return false;
    if (std::find(m_units.begin(), m_units.end(), unit) == m_units.end())
        m_units.push_back(unit);
    return true;
}

bool CUpdateManager::UnregisterUpdateUnit(CUpdateUnit* unit)
{
    if (!unit)
        return false;
    auto it = std::find(m_units.begin(), m_units.end(), unit);
    if (it == m_units.end())
        return true;
    // The units behind move up one place: keep the pass under way from skipping the next one.
    if (static_cast<size_t>(it - m_units.begin()) < m_next)
        --m_next;
    m_units.erase(it);
    return true;
}

void CUpdateManager::UpdateAll(float dt)
{
    const size_t outer = m_next; // a unit may run a pass of its own
    for (m_next = 0; m_next < m_units.size();)
        m_units[m_next++]->Update(dt);
    m_next = outer;
}
