// Names, publication and lookups by name of the resource manager.
#include "resources/Entity.h"
#include "resources/Header.h"
#include "resources/Index.h"
#include "resources/Instance.h"
#include "resources/LibraryScope.h"
#include "resources/Registry.h"
#include "resources/ResourceManager.h"

namespace Resources
{
namespace
{

// Parts keep only their owner's id, so an index leads back to its entity through Find.
EntityPtr EntityOfIndex(const Index* index)
{
    return index ? Find(index->Owner()) : nullptr;
}
} // namespace

bool SetName(const EntityPtr& entity, ResourceName name)
{
    if (!entity)
        return false;
    const IndexPtr index = GetIndex(entity);
    const HeaderPtr header = GetHeader(entity);
    // The old primary name is taken out of the index's names before the new one is set and added.
    // An empty name is set but not added.
    if (index && index->PrimaryName() != name)
    {
        const ResourceName old = index->PrimaryName();
        if (!old.Empty())
            index->RemoveName(old);
        index->SetPrimaryName(name);
        if (!name.Empty())
            index->AddName(name);
    }
    // The header takes the name even when the index is missing or already has that name.
    if (header)
        header->name = name;
    return true;
}

bool AddAlias(const EntityPtr& entity, ResourceName name)
{
    // The primary name is refused as an alias because SetName already lists it among the names.
    if (!entity || !entity->IndexPart() || entity->IndexPart()->PrimaryName() == name)
        return false;
    return entity->IndexPart()->AddName(name);
}

bool PublishEntity(const EntityPtr& entity)
{
    // An unregistered entity fails. Publishing twice returns true and does nothing.
    if (!entity || !entity->Has(EntityFlags::Registered))
        return false;
    if (entity->Has(EntityFlags::Published))
        return true;
    // For a library, its scope's Publish runs before its own index enters the global registry.
    if (entity->TypeId() == kLibraryTypeId)
        if (LibraryScope* library = LibraryInstanceOfEntity(entity))
            library->Publish();
    // Registry::Add leaves a name that is already taken with its first index. A second entity with
    // the same name is listed by id but not found by that name.
    GlobalRegistry().Add(entity->IndexPart());
    entity->Set(EntityFlags::Published);
    return true;
}

bool Publish(ResourceId id)
{
    return PublishEntity(Find(id));
}

bool UnpublishEntity(const EntityPtr& entity)
{
    if (!entity || !entity->Has(EntityFlags::Registered))
        return false;
    // Unpublishing an entity that is not published returns true and does nothing.
    if (!entity->Has(EntityFlags::Published))
        return true;
    if (entity->TypeId() == kLibraryTypeId)
        if (LibraryScope* library = LibraryInstanceOfEntity(entity))
            library->Unpublish();
    // Only entries pointing at this index are dropped, so a name held by another entity stays.
    GlobalRegistry().Remove(entity->IndexPart().get());
    entity->Clear(EntityFlags::Published);
    return true;
}

bool Unpublish(ResourceId id)
{
    return UnpublishEntity(Find(id));
}

EntityPtr FindByName(int typeId, ResourceName name)
{
    if (name.Empty())
        return nullptr;
    IndexManager* manager = GlobalRegistry().Manager(typeId);
    // A type id outside the registry's range gives no manager and so no entity.
    return manager ? EntityOfIndex(manager->FindByName(name)) : nullptr;
}

EntityPtr FindInLibraryScope(int typeId, ResourceName name, ResourceId contextId)
{
    // An empty name or an out-of-range type id is rejected before the library is looked up.
    if (name.Empty() || typeId < 0 || typeId >= kTypeCount)
        return nullptr;
    LibraryScope* library = LibraryInstanceOf(contextId);
    if (!library)
        return nullptr;
    const ResourceId member = library->FindMember(typeId, name);
    return member == kNoResource ? nullptr : Find(member);
}

// A member of the context's library hides a published entity with the same name.
EntityPtr FindByNameOrIndex(int typeId, ResourceName name, ResourceId contextId)
{
    if (EntityPtr member = FindInLibraryScope(typeId, name, contextId))
        return member;
    return FindByName(typeId, name);
}

ResourceId LibraryIdOf(ResourceId id)
{
    EntityPtr entity = Find(id);
    if (!entity)
        return kNoResource;
    // A library is its own library; any other entity reports the library it belongs to.
    return entity->TypeId() == kLibraryTypeId ? id : entity->Library();
}

LibraryScope* LibraryInstanceOfEntity(const EntityPtr& entity)
{
    if (!entity || entity->TypeId() != kLibraryTypeId || !entity->InstancePart())
        return nullptr;
    // Null when the instance part is not a LibraryScope.
    return dynamic_cast<LibraryScope*>(entity->InstancePart().get());
}

LibraryScope* LibraryInstanceOf(ResourceId id)
{
    const ResourceId library = LibraryIdOf(id);
    return library == kNoResource ? nullptr : LibraryInstanceOfEntity(Find(library));
}

} // namespace Resources
