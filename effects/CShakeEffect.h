#pragma once

#include "effects/CSpriteGraphicsEffect.h"

#include <memory>

// A sprite rocked about its centre with a swing that fades out over half a second: an own copy of the sprite,
// anchored at the sprite's centre pair and drawn at the effect's world position, turned by
// sin(elapsed x frequency x 2 pi) x amplitude x (1 - elapsed / duration) + the base angle.
class CShakeEffect : public CSpriteGraphicsEffect
{
  public:
    static constexpr float kDuration = 0.5f;
    static constexpr float kAmplitude = 0.2617994f; // 15 degrees
    static constexpr float kFrequency = 5.0f;       // swings per second

    CShakeEffect();
    ~CShakeEffect() override;

    /// Replaces the copy (the copy it holds already changes nothing; null leaves none), anchors the new one at
    /// the sprite's centre pair and sets the local transform to that pair, scale 1, angle 0.
    void SetSprite(const hgeSprite* sprite) override;
    bool IsFinished() const override
    {
        return m_finished;
    }
    void Update(float dt) override;
    void Render() override;

    float GetAngle() const
    {
        return m_angle;
    }
    float GetBaseAngle() const
    {
        return m_baseAngle;
    }
    void SetBaseAngle(float angle)
    {
        m_baseAngle = angle;
    }
    float GetElapsed() const
    {
        return m_elapsed;
    }
    const hgeSprite* GetSprite() const
    {
        return m_sprite.get();
    }

  private:
    std::unique_ptr<hgeSprite> m_sprite;
    float m_elapsed = 0.0f;
    float m_duration = kDuration;
    float m_angle = 0.0f;
    float m_baseAngle = 0.0f;
    float m_amplitude = kAmplitude;
    float m_frequency = kFrequency;
    bool m_finished = false;
};
