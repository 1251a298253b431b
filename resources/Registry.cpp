/*
 * Keeps names and ids of indexes per type. Registry picks one IndexManager per type id through
 * TypeOf of the owner id. Each manager maps ids and names to indexes with std::map::emplace, so a
 * key that is already taken keeps its first index. Every removal first checks that the entry
 * points at the very index being removed, so one index never drops a key held by another. Merge
 * and Unmerge add a library registry's entries to this one and later remove exactly those.
 * GlobalRegistry is a function-local static.
 */
#include "resources/Registry.h"

#include "resources/Index.h"

namespace Resources
{

void IndexManager::Add(const IndexPtr& index)
{
    // emplace does not replace, so a name that is already taken stays with its earlier index.
    m_byId.emplace(index->Owner(), index);
    for (ResourceName name : index->Names())
        m_byName.emplace(name, index);
}

void IndexManager::Remove(const Index* index)
{
    auto byId = m_byId.find(index->Owner());
    // The pointer is compared so that an id entry now held by another index is kept.
    if (byId != m_byId.end() && byId->second.get() == index)
        m_byId.erase(byId);
    for (ResourceName name : index->Names())
    {
        auto byName = m_byName.find(name);
        if (byName != m_byName.end() && byName->second.get() == index)
            m_byName.erase(byName);
    }
}

bool IndexManager::AddName(ResourceId id, ResourceName name)
{
    auto byId = m_byId.find(id);
    if (byId == m_byId.end())
        return false;
    // emplace returns the existing entry when the name is taken. For example, if the name points
    // to index B and AddName runs for A's id, the pointers differ and the result is false.
    auto byName = m_byName.emplace(name, byId->second).first;
    return byName->second == byId->second;
}

bool IndexManager::RemoveName(ResourceId id, ResourceName name)
{
    auto byId = m_byId.find(id);
    if (byId == m_byId.end())
        return false;
    auto byName = m_byName.find(name);
    if (byName != m_byName.end() && byName->second == byId->second)
        m_byName.erase(byName);
    // Returns true even when the name was absent or held by another index.
    return true;
}

void IndexManager::Clear()
{
    m_byId.clear();
    m_byName.clear();
}

Index* IndexManager::FindById(ResourceId id) const
{
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second.get();
}

Index* IndexManager::FindByName(ResourceName name) const
{
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second.get();
}

IndexManager* Registry::Manager(int typeId)
{
    return typeId >= 0 && typeId < kTypeCount ? &m_managers[static_cast<size_t>(typeId)] : nullptr;
}

bool Registry::Add(const IndexPtr& index)
{
    if (!index || !IsValidId(index->Owner()))
        return false;
    // The owner id picks the manager through TypeOf.
    Manager(TypeOf(index->Owner()))->Add(index);
    return true;
}

bool Registry::Remove(const Index* index)
{
    if (!index || !IsValidId(index->Owner()))
        return false;
    Manager(TypeOf(index->Owner()))->Remove(index);
    return true;
}

bool Registry::AddName(ResourceId id, ResourceName name)
{
    // Empty names are rejected here, before any manager is reached.
    if (name.Empty() || !IsValidId(id))
        return false;
    return Manager(TypeOf(id))->AddName(id, name);
}

bool Registry::RemoveName(ResourceId id, ResourceName name)
{
    if (name.Empty() || !IsValidId(id))
        return false;
    return Manager(TypeOf(id))->RemoveName(id, name);
}

void Registry::Clear()
{
    for (IndexManager& manager : m_managers)
        manager.Clear();
}

void Registry::Merge(Registry& library)
{
    for (int type = 0; type < kTypeCount; ++type)
    {
        IndexManager& to = *Manager(type);
        IndexManager& from = *library.Manager(type);
        // emplace skips keys that this registry already holds, so local entries win over the
        // library's.
        for (const auto& [id, index] : from.ById())
            to.ById().emplace(id, index);
        for (const auto& [name, index] : from.ByName())
            to.ByName().emplace(name, index);
    }
}

namespace
{
template <class Map> void RemoveSame(Map& to, const Map& from)
{
    for (const auto& [key, index] : from)
    {
        auto it = to.find(key);
        // Only entries holding the library's very index are erased. A key that Merge skipped
        // because another index held it is left alone.
        if (it != to.end() && it->second == index)
            to.erase(it);
    }
}
} // namespace

void Registry::Unmerge(Registry& library)
{
    for (int type = 0; type < kTypeCount; ++type)
    {
        RemoveSame(Manager(type)->ById(), library.Manager(type)->ById());
        RemoveSame(Manager(type)->ByName(), library.Manager(type)->ByName());
    }
}

Registry& GlobalRegistry()
{
    // Built on first call and shared by every caller.
    static Registry s_registry;
    return s_registry;
}

} // namespace Resources
