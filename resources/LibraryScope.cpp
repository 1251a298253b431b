/*
 * Keeps the members of a loaded library. Each scope holds the member ids in join order, a private
 * registry of their index entries by type and name, and a published flag. Joining adds the
 * entity's index part to that registry, takes one lock and sets the entity's library; leaving
 * reverses each of these steps. Publishing merges the registry into the global one and marks the
 * members, recursing into member libraries. Releasing unpublishes first and then deletes the
 * members. The free functions check the library id and then hand the call to the library's scope.
 */
#include "resources/LibraryScope.h"

#include "resources/Entity.h"
#include "resources/Index.h"
#include "resources/ResourceManager.h"

#include <algorithm>

namespace Resources
{
namespace
{

// Drops the entries listed for an id, by its by-id entry: a detached index no longer knows its owner.
void DropEntriesOf(Registry& registry, ResourceId id)
{
    // The by-id entry is removed first, then every by-name entry that points at the same index, so
    // the cost grows with the number of names of that type.
    IndexManager* manager = registry.Manager(TypeOf(id));
    auto byId = manager->ById().find(id);
    if (byId == manager->ById().end())
        return;
    const IndexPtr index = byId->second;
    manager->ById().erase(byId);
    for (auto name = manager->ByName().begin(); name != manager->ByName().end();)
        name = name->second == index ? manager->ByName().erase(name) : std::next(name);
}
} // namespace

bool LibraryScope::AddMember(ResourceId id)
{
    if (id == LibraryId())
        return false;
    EntityPtr entity = Find(id);
    if (!entity)
        return false;
    auto it = std::find(m_members.begin(), m_members.end(), id);
    if (it != m_members.end())
    {
        // The id may still name a destroyed entity whose object has not gone yet: take it over.
        if (m_registry.Manager(TypeOf(id))->FindById(id) == entity->IndexPart().get())
            return true;
        // The stale entries and the list position are dropped, so the new entity rejoins at the
        // end.
        DropEntriesOf(m_registry, id);
        m_members.erase(it);
    }
    m_members.push_back(id);
    m_registry.Add(entity->IndexPart());
    // Exactly one lock is taken per membership, and RemoveMember drops it.
    entity->AddLock();
    entity->SetLibrary(LibraryId());
    return true;
}

bool LibraryScope::RemoveMember(ResourceId id)
{
    if (id == LibraryId())
        return false;
    EntityPtr entity = Find(id);
    if (!entity)
        return false;
    auto it = std::find(m_members.begin(), m_members.end(), id);
    // An entity that is not a member gives true and keeps its lock and library.
    if (it == m_members.end())
        return true;
    m_members.erase(it);
    m_registry.Remove(entity->IndexPart().get());
    entity->DropLock();
    entity->SetLibraryId(kNoResource);
    return true;
}

void LibraryScope::ForgetMember(ResourceId id)
{
    if (FindEntityById(id))
        return; // the index went to a new entity meanwhile; the membership is no longer ours
    auto it = std::find(m_members.begin(), m_members.end(), id);
    if (it == m_members.end())
        return;
    m_members.erase(it);
    // No lock is dropped here, because no live entity holds the id any more.
    DropEntriesOf(m_registry, id);
}

ResourceId LibraryScope::FindMember(int typeId, ResourceName name)
{
    IndexManager* manager = m_registry.Manager(typeId);
    // An empty name, or a type with no manager in this registry, gives -1.
    if (name.Empty() || !manager)
        return kNoResource;
    const Index* index = manager->FindByName(name);
    return index ? index->Owner() : kNoResource;
}

void LibraryScope::Publish()
{
    SetPublished(true);
}

void LibraryScope::Unpublish()
{
    SetPublished(false);
}

// Publishing merges the library's names into the global registry and marks every member (nested
// libraries recursively); unpublishing undoes both.
void LibraryScope::SetPublished(bool published)
{
    // An unchanged flag returns early, so calling Publish twice merges only once.
    if (m_published == published)
        return;
    m_published = published;
    if (published)
        GlobalRegistry().Merge(m_registry);
    else
        GlobalRegistry().Unmerge(m_registry);
    const auto mark = [published](const EntityPtr& entity) {
        if (published)
            entity->Set(EntityFlags::Published);
        else
            entity->Clear(EntityFlags::Published);
    };
    for (ResourceId id : m_members)
    {
        EntityPtr member = Find(id);
        if (!member)
            continue;
        if (member->TypeId() == kLibraryTypeId)
        {
            // A member library hands the marking to its own scope, which marks its members and
            // itself; a member library without a scope is left unmarked.
            if (LibraryScope* library = LibraryInstanceOfEntity(member))
                library->SetPublished(published);
        }
        else
        {
            mark(member);
        }
    }
    // The library's own entity is marked last, after all its members.
    if (EntityPtr self = Find(LibraryId()))
        mark(self);
}

void LibraryScope::ReleaseMembers()
{
    // Unpublishing first takes the members' names out of the global registry before any member is
    // deleted.
    Unpublish();
    // The loop runs over a copy, so a change to m_members during Delete cannot break it.
    const std::vector<ResourceId> members = m_members;
    for (ResourceId id : members)
    {
        if (EntityPtr member = Find(id))
        {
            // The lock is dropped only when the count is positive, but Delete is called for every
            // listed id.
            if (member->LockCount() > 0)
                member->DropLock();
        }
        Delete(id);
    }
    m_members.clear();
    m_registry.Clear();
}

bool AddLibraryMember(ResourceId libraryId, ResourceId memberId)
{
    // The type is checked on the id alone, before any lookup; a library naming itself is refused
    // here too.
    if (TypeOf(libraryId) != kLibraryTypeId || libraryId == memberId)
        return false;
    LibraryScope* library = LibraryInstanceOfEntity(Find(libraryId));
    return library && library->AddMember(memberId);
}

bool RemoveLibraryMember(ResourceId libraryId, ResourceId memberId)
{
    if (TypeOf(libraryId) != kLibraryTypeId || libraryId == memberId)
        return false;
    LibraryScope* library = LibraryInstanceOfEntity(Find(libraryId));
    return library && library->RemoveMember(memberId);
}

} // namespace Resources
