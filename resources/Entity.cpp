/*
 * Keeps each of an Entity's four parts owned by its id, its library membership matching its
 * library id, and its Locked flag matching its lock count.
 */
#include "resources/Entity.h"

#include "resources/Context.h"
#include "resources/Header.h"
#include "resources/Index.h"
#include "resources/Instance.h"
#include "resources/LibraryScope.h"
#include "resources/ResourceManager.h"

namespace Resources
{

Entity::Entity(ResourceId id) : m_id(id)
{
}

Entity::~Entity()
{
    // Only the library's bookkeeping can be touched here: this object is no longer countable.
    if (m_library != kNoResource)
        if (LibraryScope* library = LibraryInstanceOfEntity(Find(m_library)))
            library->ForgetMember(m_id);
    m_library = kNoResource;
    SetIndex(nullptr);
    SetHeader(nullptr);
    SetContext(nullptr);
    SetInstance(nullptr);
}

template <class Ptr> void Entity::Attach(Ptr& slot, const Ptr& part)
{
    if (slot == part)
        return;
    // Moving the old part out keeps it alive while its owner is set to kNoResource, before the new
    // part takes the slot.
    Ptr previous = std::move(slot);
    if (previous)
        previous->SetOwner(kNoResource);
    slot = part;
    if (slot)
        slot->SetOwner(m_id);
}

void Entity::SetIndex(const IndexPtr& index)
{
    Attach(m_index, index);
}
void Entity::SetHeader(const HeaderPtr& header)
{
    Attach(m_header, header);
}
void Entity::SetContext(const ContextPtr& context)
{
    Attach(m_context, context);
}
void Entity::SetInstance(const InstancePtr& instance)
{
    Attach(m_instance, instance);
}

void Entity::SetLibrary(ResourceId libraryId)
{
    if (libraryId == m_library)
        return;
    if (m_library != kNoResource)
        RemoveLibraryMember(m_library, m_id);
    // The old library is left even if joining the new one fails, and a failed join leaves the id
    // at kNoResource.
    m_library = libraryId;
    if (libraryId != kNoResource && !AddLibraryMember(libraryId, m_id))
        m_library = kNoResource;
}

void Entity::AddLock()
{
    ++m_lockCount;
    m_flags |= EntityFlags::Locked;
}

bool Entity::DropLock()
{
    // With a count of 0 nothing changes and the result is true, so extra drops cannot wrap the
    // count.
    if (m_lockCount > 0 && --m_lockCount == 0)
        m_flags &= ~EntityFlags::Locked;
    return m_lockCount == 0;
}

} // namespace Resources
