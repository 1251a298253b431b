/*
 * Drives a TextureScroller from a sprite resource: SetResource hands the resource's sprite to both
 * the scroller and the sprite-object base, each update advances the scroll by dt, and rendering
 * draws the scroller's window at the world transform.
 */
#include "scene/CTextureAnimationSceneObject.h"

#include "render/SpriteResource.h"

Name CTextureAnimationSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/animation/texture");
    return s_key;
}

CTextureAnimationSceneObject::CTextureAnimationSceneObject() : CSpriteBasedSceneObject(TypeKey())
{
}

CTextureAnimationSceneObject::~CTextureAnimationSceneObject() = default;

void CTextureAnimationSceneObject::SetResource(ResourceName name)
{
    // The same name returns early, before any lookup.
    if (IsShowing(name))
        return;
    hgeSprite* sprite = Resources::GetSprite(name);
    m_scroller.SetSprite(sprite);
    ShowResource(name, sprite);
}

void CTextureAnimationSceneObject::OnUpdate(float dt)
{
    m_scroller.Update(dt);
}

void CTextureAnimationSceneObject::RenderContent()
{
    // The scroller draws a copy, but of a released resource's picture: nothing, as the other sprite objects.
    if (!GetShownSprite())
        return;
    SyncTransform();
    m_scroller.Render(GetWorldTransform());
}
