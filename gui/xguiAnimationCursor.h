#pragma once

#include "gui/xguiCursor.h"

#include <memory>

class hgeAnimation;

// A cursor showing a copy of an animation resource's animation, named by the definition's "resource" parameter;
// it plays while it is the current cursor.
class xguiAnimationCursor : public xguiCursor
{
  public:
    explicit xguiAnimationCursor(Name name);
    ~xguiAnimationCursor() override;

    /// Advances the animation.
    void Update(float dt) override;
    void Render() override;
    /// With a resource-kind "resource": the animation of that resource, copied, when it is ready, else none.
    /// Without the key, or with another kind, nothing changes.
    void Load(const ParamMap& params) override;
    /// Plays the animation from its start.
    void Show() override;
    /// Stops it.
    void Hide() override;

    /// The cursor's own copy, or null.
    hgeAnimation* GetAnimation() const
    {
        return m_animation.get();
    }

  private:
    std::unique_ptr<hgeAnimation> m_animation;
};
