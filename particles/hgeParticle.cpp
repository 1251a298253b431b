/*
 * Shared particle maths: birth draws the place, life span and launch values from the engine-wide
 * generator in a fixed order. Launch turns each end value into a per-second change over the life
 * span, so Move, stepping by dt, brings size, spin and colour to their ends as age reaches the
 * life span. ClampColor and Draw finish a frame, and SpriteColorKeeper restores the vertex colours
 * that Draw overwrites.
 */
#include "particles/hgeParticle.h"

#include "core/Random.h"
#include "devices/ColorPacking.h"
#include "particles/ParticleDescription.h"
#include "render/hgeSprite.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace ParticleMotion
{

namespace
{

/// pi / 2 as a float: direction 0 points up the screen.
constexpr float kQuarterTurn = 1.5707964f;

float Lerp(float a, float b, float r)
{
    return a + (b - a) * r;
}

/// The start value moved toward the end by variation x r (one draw).
float Vary(float start, float end, float variation)
{
    // With start 10, end 30, variation 0.5 and a draw of 0.4: 10 + 20 x 0.5 x 0.4 = 14. A
    // variation of 0 always gives the start value.
    return start + (end - start) * variation * Random::Fraction();
}

float Clamp01(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

} // namespace

void PlaceOnPath(hgeParticle& particle, const Vector2<float>& previous, const Vector2<float>& location)
{
    // Three draws, in this order: along, then x jitter, then y jitter. With previous (0, 0),
    // location (10, 0), along 0.5 and jitter draws of 0.5 (each giving 0), the particle lands at
    // (5, 0).
    const float along = Random::Fraction();
    const float jitterX = Random::Fraction() * 4.0f - 2.0f;
    const float jitterY = Random::Fraction() * 4.0f - 2.0f;
    particle.location = previous + (location - previous) * along + Vector2<float>(jitterX, jitterY);
}

float DrawLifeSpan(const ParticleDescription& description)
{
    return Lerp(description.particleLifeMin, description.particleLifeMax, Random::Fraction());
}

void Launch(hgeParticle& particle, const ParticleDescription& description, float lifeSpan,
            const Vector2<float>& previous, const Vector2<float>& location)
{
    const ParticleDescription& d = description;
    particle.terminalAge = lifeSpan;
    particle.age = 0.0f;
    // A particle that may not live has no changes to make (and no division by its life span).
    const float k = lifeSpan > 0.0f ? 1.0f / lifeSpan : 0.0f;

    // The spread is centred on the direction: a spread of 1 gives direction ± 0.5. Without
    // `relative`, direction 0 becomes -pi/2, so the velocity is (0, -speed).
    float angle = d.direction + d.spread * (Random::Fraction() - 0.5f);
    if (d.relative)
    {
        const Vector2<float> travel = previous - location;
        angle += std::atan2(travel.y, travel.x);
    }
    else
        angle -= kQuarterTurn;
    const float speed = Lerp(d.speedMin, d.speedMax, Random::Fraction());
    particle.velocity = Vector2<float>(std::cos(angle), std::sin(angle)) * speed;

    particle.gravity = Lerp(d.gravityMin, d.gravityMax, Random::Fraction());
    particle.radialAccel = Lerp(d.radialAccelMin, d.radialAccelMax, Random::Fraction());
    particle.tangentialAccel = Lerp(d.tangentialAccelMin, d.tangentialAccelMax, Random::Fraction());

    particle.size = Vary(d.sizeStart, d.sizeEnd, d.sizeVar);
    // With a life span of 2, k is 0.5. A size start of 10 and end of 30 with no variation give
    // size 10 and sizeDelta 10 per second, which reaches 30 at age 2.
    particle.sizeDelta = (d.sizeEnd - particle.size) * k;
    particle.spin = Vary(d.spinStart, d.spinEnd, d.spinVar);
    particle.spinDelta = (d.spinEnd - particle.spin) * k;

    Color& c = particle.color;
    c.r = Vary(d.colorStart.r, d.colorEnd.r, d.colorVar);
    c.g = Vary(d.colorStart.g, d.colorEnd.g, d.colorVar);
    c.b = Vary(d.colorStart.b, d.colorEnd.b, d.colorVar);
    c.a = Vary(d.colorStart.a, d.colorEnd.a, d.alphaVar);
    particle.colorDelta =
        Color((d.colorEnd.r - c.r) * k, (d.colorEnd.g - c.g) * k, (d.colorEnd.b - c.b) * k, (d.colorEnd.a - c.a) * k);
}

void Initialize(hgeParticle& particle, const ParticleDescription& description, const Vector2<float>& previous,
                const Vector2<float>& location)
{
    const float lifeSpan = DrawLifeSpan(description);
    Launch(particle, description, lifeSpan, previous, location);
}

Vector2<float> ApproximateDirection(const Vector2<float>& d)
{
    // Zero returns early, before the bit trick, so a particle sitting on the emitter gets no
    // radial or tangential push.
    const float lengthSquared = d.x * d.x + d.y * d.y;
    if (lengthSquared == 0.0f)
        return Vector2<float>(0.0f, 0.0f);
    uint32_t bits;
    std::memcpy(&bits, &lengthSquared, sizeof bits);
    bits = 1597463007u - (bits >> 1);
    float y;
    std::memcpy(&y, &bits, sizeof y);
    // q approximates 1 / sqrt(lengthSquared); for d (3, 4) the result is close to (0.6, 0.8).
    const float q = y * (1.5f - 0.4999f * lengthSquared * y * y);
    return d * q;
}

void Move(hgeParticle& particle, const Vector2<float>& emitter, float dt)
{
    const Vector2<float> n = ApproximateDirection(particle.location - emitter);
    // Velocity changes before the location moves, so this step's accelerations already count in
    // this step's displacement. (-n.y, n.x) is n turned a quarter turn: the tangential direction.
    particle.velocity += n * (particle.radialAccel * dt);
    particle.velocity += Vector2<float>(-n.y, n.x) * (particle.tangentialAccel * dt);
    particle.velocity.y += particle.gravity * dt;
    particle.location += particle.velocity * dt;
    particle.spin += particle.spinDelta * dt;
    particle.size += particle.sizeDelta * dt;
    Color& c = particle.color;
    const Color& change = particle.colorDelta;
    c.r += change.r * dt, c.g += change.g * dt, c.b += change.b * dt, c.a += change.a * dt;
}

void ClampColor(hgeParticle& particle)
{
    Color& c = particle.color;
    c.r = Clamp01(c.r), c.g = Clamp01(c.g), c.b = Clamp01(c.b), c.a = Clamp01(c.a);
}

void Draw(hgeSprite& sprite, const hgeParticle& particle, const Vector2<float>& offset, float scale)
{
    sprite.SetColor(PackColor(particle.color));
    // With location (3, 4), scale 2 and offset (10, 0), the particle is drawn at (16, 8).
    sprite.DrawTransformed(particle.location.x * scale + offset.x, particle.location.y * scale + offset.y,
                           particle.spin, particle.size * scale);
}

SpriteColorKeeper::SpriteColorKeeper(hgeSprite& sprite) : m_sprite(sprite)
{
    for (int i = 0; i < 4; ++i)
        m_colors[i] = sprite.GetColor(i);
}

SpriteColorKeeper::~SpriteColorKeeper()
{
    for (int i = 0; i < 4; ++i)
        m_sprite.SetColor(m_colors[i], i);
}

} // namespace ParticleMotion
