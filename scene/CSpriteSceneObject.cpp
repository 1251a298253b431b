#include "scene/CSpriteSceneObject.h"

#include "render/SpriteResource.h"
#include "render/hgeSprite.h"
#include "scene/SceneSprite.h"

Name CSpriteSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/sprite");
    return s_key;
}

CSpriteSceneObject::CSpriteSceneObject() : CRenderableSceneObject(TypeKey())
{
}

CSpriteSceneObject::~CSpriteSceneObject() = default;

void CSpriteSceneObject::SetResource(ResourceName name)
{
    if (name == m_resource)
        return;
    m_copy.reset();
    m_resource = name;
    m_sprite = Resources::GetSprite(name);
    if (m_sprite)
    {
        if (m_instance)
        {
            m_copy = std::make_unique<hgeSprite>(*m_sprite);
            m_sprite = m_copy.get();
        }
        if (m_defTransform)
            ApplyDefaultTransform();
        if (m_defParams)
            ApplyDefaultParams();
    }
    Refresh();
}

void CSpriteSceneObject::RenderContent()
{
    if (m_sprite)
        SceneSprite::Draw(*m_sprite, *this);
}

void CSpriteSceneObject::UpdateDimension()
{
    m_dimension = SceneSprite::Dimension(m_sprite);
}

void CSpriteSceneObject::ApplyDefaultParams()
{
    SceneSprite::ApplyDefaultParams(m_sprite, *this);
}

void CSpriteSceneObject::ApplyDefaultTransform()
{
    SceneSprite::ApplyDefaultTransform(m_sprite, *this);
}
