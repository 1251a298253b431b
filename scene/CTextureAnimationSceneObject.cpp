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
    if (name == GetResource())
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
    SyncTransform();
    m_scroller.Render(GetWorldTransform());
}
