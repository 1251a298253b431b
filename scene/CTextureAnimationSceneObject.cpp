#include "scene/CTextureAnimationSceneObject.h"

#include "render/SpriteResource.h"
#include "render/hgeSprite.h"
#include "scene/SceneSprite.h"

Name CTextureAnimationSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/animation/texture");
    return s_key;
}

CTextureAnimationSceneObject::CTextureAnimationSceneObject() : CRenderableSceneObject(TypeKey())
{
}

CTextureAnimationSceneObject::~CTextureAnimationSceneObject() = default;

void CTextureAnimationSceneObject::SetResource(ResourceName name)
{
    if (name == m_resource)
        return;
    m_resource = name;
    m_sprite = Resources::GetSprite(name);
    m_scroller.SetSprite(m_sprite);
    if (m_sprite)
    {
        if (m_defTransform)
            ApplyDefaultTransform();
        if (m_defParams)
            ApplyDefaultParams();
    }
    Refresh();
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

void CTextureAnimationSceneObject::UpdateDimension()
{
    m_dimension = SceneSprite::Dimension(m_sprite);
}

void CTextureAnimationSceneObject::ApplyDefaultParams()
{
    SceneSprite::ApplyDefaultParams(m_sprite, *this);
}

void CTextureAnimationSceneObject::ApplyDefaultTransform()
{
    SceneSprite::ApplyDefaultTransform(m_sprite, *this);
}
