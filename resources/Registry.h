#pragma once

#include "core/StringEdict.h"
#include "resources/ResourceFwd.h"

#include <array>
#include <map>

namespace Resources
{

// The indexes of one type by id and by name. The first index listed under a key keeps it; an entry
// is only removed when it points to the very index being removed.
class IndexManager
{
  public:
    virtual ~IndexManager() = default;

    /// Lists the owner id and each name of the index where the key is free.
    void Add(const IndexPtr& index);
    void Remove(const Index* index);
    /// False when the id has no entry; else lists the name (when free) and says whether it points to the id's index.
    bool AddName(ResourceId id, ResourceName name);
    /// False when the id has no entry; removes the name's entry when it points to the id's index.
    bool RemoveName(ResourceId id, ResourceName name);
    void Clear();

    /// Null when absent.
    Index* FindById(ResourceId id) const;
    Index* FindByName(ResourceName name) const;

    std::map<ResourceId, IndexPtr>& ById()
    {
        return m_byId;
    }
    std::map<ResourceName, IndexPtr>& ByName()
    {
        return m_byName;
    }

  private:
    std::map<ResourceId, IndexPtr> m_byId;
    std::map<ResourceName, IndexPtr> m_byName;
};

// Names of published resources (the global registry) or of a library's members, per type.
class Registry
{
  public:
    virtual ~Registry() = default;

    /// False for a null index or an invalid owner id; true otherwise, even when keys were taken.
    bool Add(const IndexPtr& index);
    bool Remove(const Index* index);
    bool AddName(ResourceId id, ResourceName name);
    bool RemoveName(ResourceId id, ResourceName name);
    void Clear();
    /// Copies the library's entries whose keys are free here.
    void Merge(Registry& library);
    /// Removes the entries the library's registry holds with the same index.
    void Unmerge(Registry& library);

    /// Null for a type id outside 0..15.
    IndexManager* Manager(int typeId);

  private:
    std::array<IndexManager, kTypeCount> m_managers;
};

/// The registry of published resources.
Registry& GlobalRegistry();

} // namespace Resources
