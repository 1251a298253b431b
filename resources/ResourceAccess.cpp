/*
 * Looks up entities by type and name, by id, or through a context's library first. The results
 * come back as instance-slot references or ids. FormatName formats a printf-style name into the
 * object's own buffer, and MakeName turns the buffer into a resource name.
 */
#include "resources/ResourceAccess.h"

#include "resources/Entity.h"
#include "resources/ResourceManager.h"

#include <cstdarg>
#include <cstdio>

namespace Resources
{
namespace
{
// This shared empty pointer is what the lookups return by reference when nothing is found, so
// callers always get a valid reference.
const InstancePtr s_noInstance;
}

const InstancePtr& GetInstanceByName(int typeId, ResourceName name)
{
    EntityPtr entity = FindByName(typeId, name);
    // The table keeps the entity, so its slot outlives this local reference.
    return entity ? entity->InstancePart() : s_noInstance;
}

const InstancePtr& GetInstanceRefById(ResourceId id)
{
    EntityPtr entity = Find(id);
    // Returns a reference to the slot inside the entity, not a copy.
    return entity ? entity->InstancePart() : s_noInstance;
}

} // namespace Resources

Resources::ResourceId GetResourceHandle(int typeId, ResourceName name)
{
    Resources::EntityPtr entity = Resources::FindByName(typeId, name);
    return entity ? entity->Id() : Resources::kNoResource;
}

Resources::ResourceId AcquireResourceId(int typeId, ResourceName name, Resources::ResourceId contextId)
{
    Resources::EntityPtr entity = Resources::FindByNameOrIndex(typeId, name, contextId);
    return entity ? entity->Id() : Resources::kNoResource;
}

ResourceName hgeResourceManager::FormatName(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const ResourceName name = FormatNameV(format, args);
    va_end(args);
    return name;
}

ResourceName hgeResourceManager::FormatNameV(const char* format, va_list args)
{
    if (!format || !*format)
        return ResourceName();
    // vsnprintf cuts the text to fit the 1024-byte buffer. A negative result is a formatting error
    // and gives the empty name.
    if (std::vsnprintf(m_buffer, sizeof m_buffer, format, args) < 0)
        return ResourceName();
    ResourceName name;
    Resources::MakeName(m_buffer, name);
    return name;
}
