#include "scene/CAnimationSceneObject.h"

#include "render/SpriteResource.h"
#include "render/hgeAnimation.h"
#include "scene/SceneSprite.h"

Name CAnimationSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/animation");
    return s_key;
}

CAnimationSceneObject::CAnimationSceneObject() : CRenderableSceneObject(TypeKey())
{
}

CAnimationSceneObject::~CAnimationSceneObject() = default;

void CAnimationSceneObject::SetResource(ResourceName name)
{
    if (name == m_resource)
        return;
    m_resource = name;
    m_animation = Resources::GetAnimation(name);
    if (m_animation)
    {
        if (m_defTransform)
            ApplyDefaultTransform();
        if (m_defParams)
            ApplyDefaultParams();
        if (m_autoplay)
            m_animation->Play();
    }
    Refresh();
}

void CAnimationSceneObject::Play()
{
    if (m_animation)
        m_animation->Play();
}

void CAnimationSceneObject::Resume()
{
    if (m_animation)
        m_animation->Resume();
}

void CAnimationSceneObject::Stop()
{
    if (m_animation)
        m_animation->Stop();
}

void CAnimationSceneObject::SetFrame(int32_t frame)
{
    if (m_animation)
        m_animation->SetFrame(frame);
}

int32_t CAnimationSceneObject::GetFrame() const
{
    return m_animation ? m_animation->GetFrame() : -1;
}

bool CAnimationSceneObject::IsPlaying() const
{
    return m_animation && m_animation->IsPlaying();
}

void CAnimationSceneObject::OnUpdate(float dt)
{
    if (m_animation)
        m_animation->Update(dt);
}

void CAnimationSceneObject::RenderContent()
{
    if (m_animation)
        SceneSprite::Draw(*m_animation, *this);
}

void CAnimationSceneObject::UpdateDimension()
{
    m_dimension = SceneSprite::Dimension(m_animation);
}

void CAnimationSceneObject::ApplyDefaultParams()
{
    SceneSprite::ApplyDefaultParams(m_animation, *this);
}

void CAnimationSceneObject::ApplyDefaultTransform()
{
    SceneSprite::ApplyDefaultTransform(m_animation, *this);
}
