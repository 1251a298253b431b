#include "components/RenderResourceLink.h"

#include "render/SpriteResource.h"
#include "resources/Entity.h"
#include "resources/Instance.h"
#include "resources/ResourceManager.h"

RenderResourceLink::RenderResourceLink(Kind kind) : m_kind(kind)
{
}

RenderResourceLink::~RenderResourceLink()
{
    Clear();
}

hgeSprite* RenderResourceLink::ObjectOf(const Resources::Instance* instance) const
{
    if (m_kind == Kind::Sprite)
    {
        const auto* sprite = dynamic_cast<const Resources::SpriteInstance*>(instance);
        return sprite ? sprite->sprite.get() : nullptr;
    }
    const auto* animation = dynamic_cast<const Resources::AnimationInstance*>(instance);
    return animation ? animation->animation.get() : nullptr;
}

hgeSprite* RenderResourceLink::LinkedInstanceObject() const
{
    // Acquire linked only an instance of the link's kind.
    if (m_kind == Kind::Sprite)
        return static_cast<const Resources::SpriteInstance&>(*m_instance).sprite.get();
    return static_cast<const Resources::AnimationInstance&>(*m_instance).animation.get();
}

bool RenderResourceLink::Acquire(ResourceName name)
{
    hgeSprite* const current = Get();
    Resources::EntityPtr entity;
    Resources::InstancePtr instance;
    hgeSprite* object = nullptr;
    ResourceName normalized;
    if (!name.Empty() && Resources::MakeNameFromEdict(name, normalized))
    {
        const int type = m_kind == Kind::Sprite ? Resources::kSpriteTypeId : Resources::kAnimationTypeId;
        entity = Resources::FindByName(type, normalized);
        instance = entity ? entity->InstancePart() : nullptr;
        if (instance && instance->IsReady())
            object = ObjectOf(instance.get());
    }
    if (object == current)
        return false;
    if (!object)
    {
        Clear();
        return true;
    }
    m_entity = entity;
    m_instance = instance;
    m_object = object;
    return true;
}

hgeSprite* RenderResourceLink::Get()
{
    if (!m_object)
        return nullptr;
    // Releasing a resource resets its instance (deleting the object) and may give the entity another one;
    // destroying it marks the entity deleted.
    if (m_entity->Has(Resources::EntityFlags::Deleted) || m_entity->InstancePart() != m_instance ||
        !m_instance->IsReady() || LinkedInstanceObject() != m_object)
    {
        Clear();
        return nullptr;
    }
    return m_object;
}

void RenderResourceLink::Clear()
{
    m_object = nullptr;
    m_instance.reset();
    m_entity.reset();
}
