#pragma once

#include "scene/CSpriteBasedSceneObject.h"

#include <cstdint>

class hgeAnimation;

// Plays and draws an animation resource. The animation belongs to the resource and is never copied: objects of one
// resource show the same frame, and each one's update advances it.
class CAnimationSceneObject : public CSpriteBasedSceneObject
{
  public:
    /// "sceneobject/animation".
    static Name TypeKey();

    CAnimationSceneObject();
    ~CAnimationSceneObject() override;

    /// Takes the animation of the ready resource of that name (none when it is not ready), the resource's
    /// defaults as the flags say, and starts it with autoplay. The same name again changes nothing.
    void SetResource(ResourceName name);
    /// Takes effect at the next resource change.
    void SetAutoplay(bool autoplay)
    {
        m_autoplay = autoplay;
    }
    bool GetAutoplay() const
    {
        return m_autoplay;
    }
    /// The resource's animation, or null (also once it was released); not owned.
    hgeAnimation* GetAnimation() const
    {
        return m_animation.Get();
    }

    // Each does nothing without an animation.
    /// From the first frame.
    void Play();
    void Resume();
    void Stop();
    void SetFrame(int32_t frame);
    /// -1 without an animation.
    int32_t GetFrame() const;
    /// False without an animation.
    bool IsPlaying() const;

    void OnUpdate(float dt) override;

  private:
    Resources::Lent<hgeAnimation> m_animation;
    bool m_autoplay = true;
};
