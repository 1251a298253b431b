#pragma once

#include "core/StringEdict.h"
#include "resources/Entity.h"
#include "resources/Instance.h"
#include "resources/ResourceFwd.h"
#include "resources/ResourceManager.h"

#include <cstdarg>

// Typed access to loaded resources by name or id. Main-thread only; plain pointers handed out stay
// valid while the resource stays deployed and must not be kept across a release.
namespace Resources
{

/// The instance slot of the published, live entity of that type and name; a shared empty slot when none.
const InstancePtr& GetInstanceByName(int typeId, ResourceName name);
/// The instance slot of the entity of that id; a shared empty slot when none.
const InstancePtr& GetInstanceRefById(ResourceId id);

/// The published instance of that type and name cast to T, when it is ready; null otherwise.
/// Each type's getter (sprite, animation, font...) takes its runtime object from it.
template <class T> T* GetReadyInstance(int typeId, ResourceName name)
{
    T* instance = dynamic_cast<T*>(GetInstanceByName(typeId, name).get());
    return instance && instance->IsReady() ? instance : nullptr;
}

/// The same for the entity of an id.
template <class T> T* GetReadyInstanceById(ResourceId id)
{
    T* instance = dynamic_cast<T*>(GetInstanceRefById(id).get());
    return instance && instance->IsReady() ? instance : nullptr;
}

/// The entity's instance part as T; null for a null entity, no instance or an instance of another class.
template <class T> T* InstancePartAs(const EntityPtr& entity)
{
    return entity ? dynamic_cast<T*>(entity->InstancePart().get()) : nullptr;
}

/// The entity's header part as T; null for a null entity, no header or a header of another class.
template <class T> T* HeaderPartAs(const EntityPtr& entity)
{
    return entity ? dynamic_cast<T*>(entity->HeaderPart().get()) : nullptr;
}

/// The header of a live entity of that type, created through the handler when missing, as T; null
/// when the entity is absent, deleted, of another type or its header of another class.
template <class T> boost::intrusive_ptr<T> GetHeaderOf(const EntityPtr& entity, int typeId)
{
    if (!entity || entity->TypeId() != typeId || entity->Has(EntityFlags::Deleted))
        return nullptr;
    return boost::intrusive_ptr<T>(dynamic_cast<T*>(GetHeader(entity).get()));
}

} // namespace Resources

/// The id of the published entity of that type and name, -1 when none.
Resources::ResourceId GetResourceHandle(int typeId, ResourceName name);
/// The id through the context's library first, then the published resources; looks up only.
Resources::ResourceId AcquireResourceId(int typeId, ResourceName name, Resources::ResourceId contextId);

// The facade of the typed getters for names built with printf-style formats (Resources::GetSpriteF,
// GetAnimationF, GetStringTableF, each beside its type's other getters): names are formatted into a buffer
// it owns, so one facade serves one thread.
class hgeResourceManager
{
  public:
    virtual ~hgeResourceManager() = default;

    /// Formats and normalises a resource name; the empty name for a null or empty format.
    ResourceName FormatName(const char* format, ...) __attribute__((format(printf, 2, 3)));

    /// The same with the arguments as a va_list, for the typed formatted getters.
    ResourceName FormatNameV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

  private:
    char m_buffer[1024];
};
