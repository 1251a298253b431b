/*
 * Wraps an animation borrowed from the resource system. SetResource looks it up and hands it to
 * the sprite-based base for drawing, the playback calls pass through to it when one is held, and
 * OnUpdate advances it by the frame time.
 */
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
    // The early return keeps a repeated assignment of the same name from fetching the animation
    // again and restarting it.
    if (IsShowing(name))
        return;
    // This is null when the resource is not ready. The null is still stored and shown, and the
    // playback methods then do nothing.
    hgeAnimation* animation = Resources::GetAnimation(name);
    m_animation = animation;
    ShowResource(name, animation);
    if (animation && m_autoplay)
        animation->Play();
}

void CAnimationSceneObject::Play()
{
    if (hgeAnimation* animation = m_animation.Get())
        animation->Play();
}

void CAnimationSceneObject::Resume()
{
    if (hgeAnimation* animation = m_animation.Get())
        animation->Resume();
}

void CAnimationSceneObject::Stop()
{
    if (hgeAnimation* animation = m_animation.Get())
        animation->Stop();
}

void CAnimationSceneObject::SetFrame(int32_t frame)
{
    if (hgeAnimation* animation = m_animation.Get())
        animation->SetFrame(frame);
}

int32_t CAnimationSceneObject::GetFrame() const
{
    const hgeAnimation* animation = m_animation.Get();
    // -1 stands for having no animation.
    return animation ? animation->GetFrame() : -1;
}

bool CAnimationSceneObject::IsPlaying() const
{
    const hgeAnimation* animation = m_animation.Get();
    return animation && animation->IsPlaying();
}

void CAnimationSceneObject::OnUpdate(float dt)
{
    if (hgeAnimation* animation = m_animation.Get())
        animation->Update(dt);
}
