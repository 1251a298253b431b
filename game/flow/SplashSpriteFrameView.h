#pragma once

#include "game/flow/SplashFrameView.h"
#include "render/hgeSprite.h"
#include "resources/Lent.h"

namespace Splash
{

class SpriteFrame;

// The view of sprite frames: the sprite, centred on the display, fades in over 0.5 s, stays 4 s and fades out over
// 0.5 s; its opacity is written into the sprite's vertex colours (red, green and blue kept). A fade-out starts
// from the opacity reached, so it lasts opacity x 0.5 s. One view is shared by everything that shows sprite
// frames.
class SpriteFrameView : public FrameView
{
  public:
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kHoldTime = 4.0f;

    enum State : int
    {
        kFadingIn = 0,
        kHolding = 1,
        kFadingOut = 2,
        kDone = 3
    };

    /// The one shared view.
    static SpriteFrameView& Shared();

    SpriteFrameView() = default;
    SpriteFrameView(const SpriteFrameView&) = delete;
    SpriteFrameView& operator=(const SpriteFrameView&) = delete;

    bool IsFinished() const override
    {
        return m_state == kDone;
    }
    void Update(float dt) override;
    /// Draws the sprite at the position stored in it, when there is one.
    void Render() override;
    /// A frame of another class counts as none. A sprite frame starts fading in from nothing, its sprite placed
    /// so that its bounds are centred on the display mode in use; none leaves the view done.
    void SetFrame(Frame* frame) override;
    /// Only while fading in or holding.
    void FadeOut() override;

    const SpriteFrame* GetFrame() const
    {
        return m_frame;
    }
    hgeSprite* GetSprite() const
    {
        return m_sprite.Get();
    }
    int GetState() const
    {
        return m_state;
    }
    float GetAlpha() const
    {
        return m_alpha;
    }
    float GetElapsed() const
    {
        return m_elapsed;
    }
    float GetDuration() const
    {
        return m_duration;
    }

  private:
    void WriteAlpha();
    void Advance();
    void BeginFadeOut();

    SpriteFrame* m_frame = nullptr;      // not owned
    Resources::Lent<hgeSprite> m_sprite; // none once its owner deleted it
    float m_elapsed = 0.0f;
    float m_duration = 0.0f;
    float m_alpha = 0.0f;
    float m_speed = 0.0f;
    int m_state = kDone;
};

} // namespace Splash
