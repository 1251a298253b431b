/*
 * Keeps one entity's set of names and mirrors each name it gains or loses into the registries that
 * list the entity's names. Reset clears only the local set. AddName and RemoveName first change
 * the set, then change the owner's library member registry and, while the owner is published, the
 * global registry.
 */
#include "resources/Index.h"

#include "resources/Entity.h"
#include "resources/LibraryScope.h"
#include "resources/Registry.h"
#include "resources/ResourceManager.h"

namespace Resources
{

void Index::Reset()
{
    m_primary = ResourceName();
    m_names.clear();
}

namespace
{
// Applies a name change to every registry listing the owner's names: its library's, and the global one once
// the owner is published.
template <class Change> void ChangeOwnerRegistries(ResourceId ownerId, Change change)
{
    EntityPtr owner = FindEntityById(ownerId);
    // An owner that is not found or not yet registered leaves every registry untouched.
    if (!owner || !owner->Has(EntityFlags::Registered))
        return;
    if (owner->Library() != kNoResource)
        if (LibraryScope* library = LibraryInstanceOf(owner->Library()))
            change(library->MemberRegistry(), owner->Id());
    if (owner->Has(EntityFlags::Published))
        change(GlobalRegistry(), owner->Id());
}
} // namespace

bool Index::AddName(ResourceName name)
{
    // A repeated name fails here, before any registry is touched, so no registry gets the same
    // name twice from this index.
    if (name.Empty() || !m_names.insert(name).second)
        return false;
    ChangeOwnerRegistries(Owner(), [name](Registry& registry, ResourceId id) { registry.AddName(id, name); });
    return true;
}

bool Index::RemoveName(ResourceName name)
{
    if (name.Empty() || m_names.erase(name) == 0)
        return false;
    ChangeOwnerRegistries(Owner(), [name](Registry& registry, ResourceId id) { registry.RemoveName(id, name); });
    return true;
}

} // namespace Resources
