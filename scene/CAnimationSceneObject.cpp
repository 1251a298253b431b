#include "scene/CAnimationSceneObject.h"

#include "render/SpriteResource.h"
#include "render/hgeAnimation.h"

Name CAnimationSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/animation");
    return s_key;
}

CAnimationSceneObject::CAnimationSceneObject() : CSpriteBasedSceneObject(TypeKey())
{
}

CAnimationSceneObject::~CAnimationSceneObject() = default;

void CAnimationSceneObject::SetResource(ResourceName name)
{
    if (name == GetResource())
        return;
    m_animation = Resources::GetAnimation(name);
    ShowResource(name, m_animation);
    if (m_animation && m_autoplay)
        m_animation->Play();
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
