/*
 * Keeps each name's direct dependencies, owned through m_records and looked up through m_byName,
 * and resolves a name's transitive set, failing when the name reaches itself.
 */
#include "core/CServiceDependencyManager.h"

#include "core/Log.h"

void CServiceDependencyManager::AddDependency(Name name, Name dependsOn)
{
    if (name.Empty() || dependsOn.Empty() || name == dependsOn)
        return;
    // operator[] inserts a null entry for a new name, so each name gets one record and repeated
    // pairs merge in its set; listeners are still told of a repeat.
    Record*& record = m_byName[name];
    if (!record)
    {
        m_records.push_back(std::make_unique<Record>());
        record = m_records.back().get();
        record->name = name;
    }
    record->dependsOn.insert(dependsOn);
    for (size_t i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->OnDependencyAdded(this, name, dependsOn);
}

bool CServiceDependencyManager::Resolve(Name name, std::set<Name>& out) const
{
    out.clear();
    if (name.Empty())
        return false;
    std::set<Name> visited;
    if (!ResolveInto(name, visited, out))
    {
        out.clear();
        return false;
    }
    return true;
}

bool CServiceDependencyManager::ResolveInto(Name name, std::set<Name>& visited, std::set<Name>& result) const
{
    // The visited set spans the whole walk; a name met again returns false, which callers skip, so
    // only the check below fails a resolution.
    if (!visited.insert(name).second)
        return false;
    auto it = m_byName.find(name);
    if (it == m_byName.end())
        return true;
    const std::set<Name>& direct = it->second->dependsOn;
    result.insert(direct.begin(), direct.end());
    for (Name dependency : direct)
    {
        std::set<Name> closure;
        if (ResolveInto(dependency, visited, closure))
            result.insert(closure.begin(), closure.end());
    }
    // For A depending on B and B on A, B's closure holds A, so A's result holds A and the walk
    // fails.
    if (result.count(name))
    {
        LogPrint(LOG_FATAL, "core.system.services.dependencymanager", "Service %s is circular-dependent!",
                 name.str().c_str());
        return false;
    }
    return true;
}
