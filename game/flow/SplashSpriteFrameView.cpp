/*
 * Animates one sprite frame through fading in, holding, fading out and done, writing the opacity
 * into the sprite's vertex colours. SetFrame places the sprite and restarts the animation, and
 * FadeOut cuts in early. Advance moves to the next state once the current state's duration has
 * elapsed.
 */
#include "game/flow/SplashSpriteFrameView.h"

#include "game/flow/SplashFrame.h"
#include "game/locations/DisplayOverlay.h"
#include "render/hgeSprite.h"

#include <algorithm>

namespace Splash
{

SpriteFrameView& SpriteFrameView::Shared()
{
    static SpriteFrameView s_view;
    return s_view;
}

void SpriteFrameView::Update(float dt)
{
    if (m_state == kDone)
        return;
    // The opacity reached by the previous step is written before it changes, so the drawn opacity
    // trails the computed one by one update.
    WriteAlpha();
    m_elapsed += dt;
    if (m_elapsed < m_duration)
    {
        // Example: fading in at 2 per second, a dt of 0.1 raises alpha from 0.4 to 0.6; the clamp
        // keeps a long dt within 0 to 1.
        m_alpha = std::clamp(m_alpha + dt * m_speed, 0.0f, 1.0f);
        return;
    }
    // Once elapsed reaches the duration, this step's change is dropped; Advance sets the next
    // state's values, which are written at once.
    Advance();
    WriteAlpha();
}

void SpriteFrameView::Advance()
{
    switch (m_state)
    {
    case kFadingIn:
        m_state = kHolding;
        m_elapsed = 0.0f;
        m_duration = kHoldTime;
        m_alpha = 1.0f;
        m_speed = 0.0f;
        break;
    case kHolding:
        m_state = kFadingOut;
        BeginFadeOut();
        break;
    default:
        m_state = kDone;
        m_elapsed = 0.0f;
        m_duration = 0.0f;
        m_alpha = 0.0f;
        m_speed = 0.0f;
        break;
    }
}

void SpriteFrameView::BeginFadeOut()
{
    // Elapsed is placed as if the fade had started at full opacity. Example: alpha 0.6 gives 0.2
    // of 0.5 s elapsed, so 0.3 s at speed -2 take it to 0.
    m_elapsed = (1.0f - m_alpha) * kFadeTime;
    m_duration = kFadeTime;
    m_speed = -1.0f / kFadeTime;
}

void SpriteFrameView::Render()
{
    if (hgeSprite* sprite = m_sprite.Get())
        sprite->DrawAtPosition();
}

void SpriteFrameView::SetFrame(Frame* frame)
{
    // Passing the frame already shown leaves its running animation alone.
    if (frame == m_frame)
        return;
    // A frame of another class casts to null and is handled as no frame.
    m_frame = dynamic_cast<SpriteFrame*>(frame);
    m_elapsed = 0.0f;
    m_alpha = 0.0f;
    if (m_frame)
    {
        m_sprite = Resources::Lent<hgeSprite>(m_frame->GetSprite());
        m_duration = kFadeTime;
        m_state = kFadingIn;
        m_speed = 1.0f / kFadeTime;
        WriteAlpha();
    }
    else
    {
        m_sprite = Resources::Lent<hgeSprite>();
        m_duration = 0.0f;
        m_state = kDone;
        m_speed = 0.0f;
    }
    hgeSprite* sprite = m_sprite.Get();
    if (!sprite)
        return;
    float width = 0.0f, height = 0.0f;
    DisplayOverlay::GetDisplaySize(width, height);
    // Centred by its bounds, so that a sprite whose hot spot is not its top-left corner is centred too.
    const hgeRect bounds = sprite->GetBounds(0.0f, 0.0f);
    sprite->SetPosition((width - bounds.x1 - bounds.x2) / 2, (height - bounds.y1 - bounds.y2) / 2);
}

void SpriteFrameView::FadeOut()
{
    if (m_state != kFadingIn && m_state != kHolding)
        return;
    m_state = kFadingOut;
    BeginFadeOut();
    WriteAlpha();
}

void SpriteFrameView::WriteAlpha()
{
    hgeSprite* sprite = m_sprite.Get();
    if (!sprite)
        return;
    // Example: alpha 0.5 gives 127 in the top byte; the mask keeps each corner's red, green and
    // blue.
    const uint32_t alpha = uint32_t(std::clamp(m_alpha, 0.0f, 1.0f) * 255.0f) << 24;
    for (int i = 0; i < 4; ++i)
        sprite->SetColor((sprite->GetColor(i) & 0x00FFFFFFu) | alpha, i);
}

} // namespace Splash
