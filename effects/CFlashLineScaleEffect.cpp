/*
 * A tweener drives a progress value that sets the sprite's width and alpha. Each completed tween
 * either queues the shrink or marks the effect finished, which stops Update and Render.
 */
#include "effects/CFlashLineScaleEffect.h"

#include "render/SpriteResource.h"
#include "render/hgeSprite.h"
#include "scene/Easing.h"
#include "scene/TweenerParam.h"

#include <cmath>

CFlashLineScaleEffect::CFlashLineScaleEffect(const Box2<float>& box, float thickness, float duration)
    : CGraphicsEffect(kUiOverlayLayer), m_box(box), m_thickness(thickness), m_duration(duration)
{
    // Not a positive time (NaN included): nothing to show.
    if (!(duration > 0.0f))
    {
        m_finished = true;
        return;
    }
    if (const hgeSprite* sprite = Resources::GetSprite(ResourceName("ui-ho-flash-line")))
    {
        m_sprite = std::make_unique<hgeSprite>(*sprite);
        m_spriteColor = sprite->GetColor(0);
    }
    m_tweener.AddListener(this);
    // Seconds times 1000 go to the tweener, e.g. 0.4 s becomes 400.
    tween::TweenerParam grow(duration * 1000.0f, tween::kQuint, tween::kEaseIn);
    grow.AddProperty(&m_progress, 1.0f);
    m_tweener.AddTween(grow);
}

CFlashLineScaleEffect::~CFlashLineScaleEffect()
{
    m_tweener.RemoveListener(this);
}

void CFlashLineScaleEffect::Update(float dt)
{
    if (m_finished)
        return;
    m_tweener.Step(dt);
    if (!m_sprite)
        return;
    // E.g. progress 0.5 gives lround(127.5) = 128; the sprite's own RGB is kept.
    const uint32_t alpha = uint32_t(std::lround(std::fmin(std::fmax(m_progress, 0.0f), 1.0f) * 255.0f));
    m_sprite->SetColor((m_spriteColor & 0x00FFFFFFu) | (alpha << 24));
}

void CFlashLineScaleEffect::Render()
{
    if (!m_sprite || m_finished)
        return;
    const float x = (m_box.min.x + m_box.max.x) / 2;
    // E.g. box bottom 100 and thickness 4 put the line at y = 97.
    const float y = m_box.max.y - (m_thickness / 2 + 1);
    m_sprite->DrawTransformed(x, y, 0.0f, m_progress, 1.0f);
}

void CFlashLineScaleEffect::OnTweenComplete(const tween::TweenerParam&)
{
    // The grow ends at 1, so the first completion queues the shrink; the second ends at 0.
    if (m_progress > 0.0f)
    {
        tween::TweenerParam shrink(m_duration * 1000.0f, tween::kLinear, tween::kEaseIn);
        shrink.AddProperty(&m_progress, 0.0f);
        m_tweener.AddTween(shrink);
        return;
    }
    m_finished = true;
}
