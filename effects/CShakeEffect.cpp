/*
 * Holds its own copy of a given sprite and swings its drawing angle with a sine whose size falls
 * linearly to zero over the duration. Update advances time and computes the angle, and Render
 * draws the copy at the effect's world position with that angle.
 */
#include "effects/CShakeEffect.h"

#include "core/Transform.h"
#include "render/hgeSprite.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kTwoPi = 6.28318530718f;
} // namespace

CShakeEffect::CShakeEffect() = default;

CShakeEffect::~CShakeEffect() = default;

void CShakeEffect::SetSprite(const hgeSprite* sprite)
{
    // The copy already held is kept as it is; any other pointer, null included, drops the current
    // copy first.
    if (sprite && sprite == m_sprite.get())
        return;
    m_sprite.reset();
    if (!sprite)
        return;
    m_sprite = std::make_unique<hgeSprite>(*sprite);
    float cx = 0.0f, cy = 0.0f;
    sprite->GetCenter(cx, cy);
    m_sprite->SetAnchor(cx, cy);
    SetTransform(EX::Transform(cx, cy));
}

void CShakeEffect::Update(float dt)
{
    if (m_finished)
        return;
    const float t = std::clamp(m_elapsed / m_duration, 0.0f, 1.0f);
    // Example: at elapsed 0.25 the fade factor is 0.5 and sin(0.25 x 5 x 2 pi) = 1, so the angle
    // is 0.2618 x 0.5 = 0.1309 plus the base angle.
    m_angle = std::sin(m_elapsed * m_frequency * kTwoPi) * m_amplitude * (1.0f - t) + m_baseAngle;
    // The angle is set before this check, so the update that finds elapsed at or past the duration
    // uses t = 1 and leaves the angle exactly at the base angle.
    if (m_elapsed >= m_duration)
        m_finished = true;
    else
        m_elapsed += dt;
}

void CShakeEffect::Render()
{
    if (!m_sprite)
        return;
    const EX::Transform& world = GetWorldTransform();
    m_sprite->DrawTransformed(world.GetX(), world.GetY(), m_angle, 1.0f, 1.0f);
}
