#pragma once

#include "core/Box2.h"
#include "effects/CGraphicsEffect.h"
#include "scene/Tweener.h"
#include "scene/TweenerListener.h"

#include <cstdint>
#include <memory>

class hgeSprite;

// The line that grows and shrinks under a found object's label, on the "ui-overlay" layer: an own copy of the
// sprite "ui-ho-flash-line" drawn centred under the label's box, its width and alpha following a progress that a
// quintic ease-in takes from 0 to 1 over the duration and a linear tween takes back to 0 over the same time.
// Finished once back at 0; with a duration of 0 finished at once. Without the sprite it runs its tweens all the
// same and draws nothing.
class CFlashLineScaleEffect : public CGraphicsEffect, public tween::TweenerListener
{
  public:
    /// `thickness` in pixels, `duration` in seconds.
    CFlashLineScaleEffect(const Box2<float>& box, float thickness, float duration);
    ~CFlashLineScaleEffect() override;

    bool IsFinished() const override
    {
        return m_finished;
    }
    /// Steps the tweens; the sprite's alpha becomes the progress.
    void Update(float dt) override;
    /// The sprite at (box centre x, box bottom - (thickness / 2 + 1)), horizontal scale = progress.
    void Render() override;

    void OnTweenComplete(const tween::TweenerParam& tween) override;

    float GetProgress() const
    {
        return m_progress;
    }
    const hgeSprite* GetSprite() const
    {
        return m_sprite.get();
    }

  private:
    std::unique_ptr<hgeSprite> m_sprite;
    uint32_t m_spriteColor = 0;
    Box2<float> m_box;
    float m_thickness;
    float m_duration;
    float m_progress = 0.0f;
    tween::Tweener m_tweener;
    bool m_finished = false;
};
