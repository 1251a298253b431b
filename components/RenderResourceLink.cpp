/*
 * Links a render component to the sprite or animation object of a loaded resource. Acquire finds
 * the entity by type and normalised name and takes the object from its ready instance. Get forgets
 * the object once the Lent handle reports it gone.
 */
#include "components/RenderResourceLink.h"

#include "render/SpriteResource.h"
#include "resources/Entity.h"
#include "resources/Instance.h"
#include "resources/ResourceManager.h"

RenderResourceLink::RenderResourceLink(Kind kind) : m_kind(kind)
{
}

RenderResourceLink::~RenderResourceLink() = default;

hgeSprite* RenderResourceLink::ObjectOf(const Resources::Instance* instance) const
{
    if (m_kind == Kind::Sprite)
    {
        const auto* sprite = dynamic_cast<const Resources::SpriteInstance*>(instance);
        // An instance of the other kind yields null, the same as a missing resource.
        return sprite ? sprite->sprite.get() : nullptr;
    }
    const auto* animation = dynamic_cast<const Resources::AnimationInstance*>(instance);
    return animation ? animation->animation.get() : nullptr;
}

bool RenderResourceLink::Acquire(ResourceName name)
{
    // Taken through Get, so a dead object counts as null: if the lookup also finds nothing,
    // Acquire answers false.
    hgeSprite* const current = Get();
    hgeSprite* object = nullptr;
    ResourceName normalized;
    // An empty name or one that fails normalisation leaves the object null, so Acquire then
    // unlinks.
    if (!name.Empty() && Resources::MakeNameFromEdict(name, normalized))
    {
        const int type = m_kind == Kind::Sprite ? Resources::kSpriteTypeId : Resources::kAnimationTypeId;
        const Resources::EntityPtr entity = Resources::FindByName(type, normalized);
        const Resources::InstancePtr instance = entity ? entity->InstancePart() : nullptr;
        if (instance && instance->IsReady())
            object = ObjectOf(instance.get());
    }
    if (object == current)
        return false;
    m_object = object;
    return true;
}

hgeSprite* RenderResourceLink::Get()
{
    hgeSprite* object = m_object.Get();
    if (!object)
        Clear();
    return object;
}

void RenderResourceLink::Clear()
{
    m_object = {};
}
