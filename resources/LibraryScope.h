#pragma once

#include "core/StringEdict.h"
#include "resources/Registry.h"
#include "resources/ResourceFwd.h"

#include <vector>

namespace Resources
{

// The member bookkeeping of a loaded resource library: the member ids in the order they joined,
// their names by type, and whether the library is published. A library's instance derives from it.
// A member holds one lock for its membership, so Delete leaves it alone while it is a member.
class LibraryScope
{
  public:
    virtual ~LibraryScope() = default;

    /// The id of the library entity this scope belongs to.
    virtual ResourceId LibraryId() const = 0;

    /// False for the library's own id or an id without live entity; true when it is (now) a member.
    bool AddMember(ResourceId id);
    /// False for the library's own id or an id without live entity; true when it is no member (now).
    bool RemoveMember(ResourceId id);
    /// Forgets a member whose entity object is going away: nothing when a live entity holds the id again.
    void ForgetMember(ResourceId id);
    /// The id of the member of that type and name, -1 when none.
    ResourceId FindMember(int typeId, ResourceName name);

    /// Merges the registry into the global one and publishes the members (member libraries recursively).
    void Publish();
    void Unpublish();
    /// Unpublishes, drops each member's membership lock and deletes the members no longer locked.
    void ReleaseMembers();

    bool IsPublished() const
    {
        return m_published;
    }
    const std::vector<ResourceId>& Members() const
    {
        return m_members;
    }
    Registry& MemberRegistry()
    {
        return m_registry;
    }

  private:
    void SetPublished(bool published);

    std::vector<ResourceId> m_members;
    Registry m_registry;
    bool m_published = false;
};

/// Makes `memberId` a member of the library `libraryId`: false unless that is a library id other than
/// the member's own whose entity has a library instance.
bool AddLibraryMember(ResourceId libraryId, ResourceId memberId);
bool RemoveLibraryMember(ResourceId libraryId, ResourceId memberId);

} // namespace Resources
