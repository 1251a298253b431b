#pragma once

#include "core/StringEdict.h"
#include "resources/PrivateData.h"

#include <set>

namespace Resources
{

// The names of one entity: its primary name and every name it answers to (aliases included).
class Index : public PrivateData
{
  public:
    /// Empties the names without telling any registry.
    void Reset() override;

    /// False for the empty name; true when new, in which case the owner's library registry (while it
    /// is a member) and the global registry (while it is published) list the name too.
    bool AddName(ResourceName name);
    /// False for the empty name; true when the name was there, and the same registries forget it.
    bool RemoveName(ResourceName name);

    ResourceName PrimaryName() const
    {
        return m_primary;
    }
    void SetPrimaryName(ResourceName name)
    {
        m_primary = name;
    }
    const std::set<ResourceName>& Names() const
    {
        return m_names;
    }

  private:
    ResourceName m_primary;
    std::set<ResourceName> m_names;
};

} // namespace Resources
