/*
 * Shows a sprite resource: either the resource's own sprite or, with the instance flag, a copy the
 * object owns in `m_copy`.
 */
#include "scene/CSpriteSceneObject.h"

#include "render/SpriteResource.h"
#include "render/hgeSprite.h"

Name CSpriteSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/sprite");
    return s_key;
}

CSpriteSceneObject::CSpriteSceneObject() : CSpriteBasedSceneObject(TypeKey())
{
}

CSpriteSceneObject::~CSpriteSceneObject() = default;

void CSpriteSceneObject::SetResource(ResourceName name)
{
    if (IsShowing(name))
        return;
    hgeSprite* sprite = Resources::GetSprite(name);
    // A missing sprite gives no copy, so the object then shows nothing.
    std::unique_ptr<hgeSprite> copy = sprite && m_instance ? std::make_unique<hgeSprite>(*sprite) : nullptr;
    ShowResource(name, copy ? copy.get() : sprite);
    // The previous copy goes once nothing shows it any more.
    m_copy = std::move(copy);
}
