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
    if (it != m_units.end())
        m_units.erase(it);
    return true;
}

void CUpdateManager::UpdateAll(float dt)
{
    for (size_t i = 0; i < m_units.size(); ++i)
        m_units[i]->Update(dt);
}
