#pragma once

#include "scene/CBoneAnimation.h"
#include "scene/CRenderableSceneObject.h"

#include <memory>

// "sceneobject/animation/bones": a skeletal animation drawn as a textured strip along its bones. It keeps the
// settings its document gave (sequence, frame rate, length scale, sprite and bone document names) so that a saved
// scene brings it back. Main thread.
class CBoneAnimationSceneObject : public CRenderableSceneObject
{
  public:
    static Name TypeKey();

    CBoneAnimationSceneObject();
    ~CBoneAnimationSceneObject() override;

    /// Advances playback, then places the strip again when the pose changed or the object moved.
    void OnUpdate(float dt) override;
    void RenderContent() override;

    CBoneAnimation& GetAnimation()
    {
        return *m_animation;
    }

    Name GetSequence() const
    {
        return m_sequence;
    }
    void SetSequence(Name sequence)
    {
        m_sequence = sequence;
    }
    float GetFramerate() const
    {
        return m_framerate;
    }
    void SetFramerate(float framerate)
    {
        m_framerate = framerate;
    }
    float GetScale() const
    {
        return m_scale;
    }
    void SetScale(float scale)
    {
        m_scale = scale;
    }
    /// The sprite resource name, kept as given; the strip takes the sprite at once.
    ResourceName GetSprite() const
    {
        return m_sprite;
    }
    void SetSprite(ResourceName sprite);
    /// The bone document's resource name; the empty name when the object was loaded without one.
    ResourceName GetAnimationName() const
    {
        return m_animationName;
    }
    void SetAnimationName(ResourceName name)
    {
        m_animationName = name;
    }

  private:
    std::unique_ptr<CBoneAnimation> m_animation;
    Name m_sequence{"default"};
    float m_framerate = 30.0f;
    float m_scale = 1.0f;
    ResourceName m_sprite;
    ResourceName m_animationName;
};
