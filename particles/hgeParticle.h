#pragma once

#include "core/Box2.h"
#include "core/Color.h"
#include "core/Vector2.h"

#include <cstdint>

struct ParticleDescription;
class hgeSprite;

// One particle of the classic and the extended systems: 21 floats. A default particle is all zeros but
// the two alpha values, which are 1.
struct hgeParticle
{
    Vector2<float> location;
    Vector2<float> velocity;
    float gravity = 0.0f;
    float radialAccel = 0.0f;
    float tangentialAccel = 0.0f;
    float spin = 0.0f;
    float spinDelta = 0.0f; // per second
    float size = 0.0f;
    float sizeDelta = 0.0f; // per second
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    Color colorDelta{0.0f, 0.0f, 0.0f, 1.0f}; // per second
    float age = 0.0f;
    float terminalAge = 0.0f; // the life span
};

static_assert(sizeof(hgeParticle) == 84, "a particle is 21 floats");

// The box of all particle locations, empty until a first location is included.
struct ParticleBounds
{
    Box2<float> box;
    bool empty = true;

    void Clear()
    {
        box.Set();
        empty = true;
    }
    void Include(const Vector2<float>& point)
    {
        if (empty)
            box.Set(point, point);
        else
            box.Join(point);
        empty = false;
    }
};

// The birth, motion and drawing both kinds of system share. Every random fraction is one draw of the
// engine-wide generator divided by 32767, taken in the order written here, so a seeded run repeats exactly.
namespace ParticleMotion
{

/// Spreads a new particle along the path the emitter travelled since the last update: one fraction r0 of
/// the way from `previous` to `location` (both axes), plus a jitter of r x 4 - 2 on x, then on y.
void PlaceOnPath(hgeParticle& particle, const Vector2<float>& previous, const Vector2<float>& location);
/// A life span between the description's shortest and longest (one draw).
float DrawLifeSpan(const ParticleDescription& description);
/// Everything after the place and the life span: angle, speed, gravity, radial and tangential
/// acceleration, size, spin, colour r, g, b and alpha, each with a draw of its own, and the changes per
/// second that take them to their end values over the life span. Age 0.
void Launch(hgeParticle& particle, const ParticleDescription& description, float lifeSpan,
            const Vector2<float>& previous, const Vector2<float>& location);
/// The life span, then Launch: the extended system's order (its emitters have placed the particle).
void Initialize(hgeParticle& particle, const ParticleDescription& description, const Vector2<float>& previous,
                const Vector2<float>& location);

/// The unit vector of `d` by one step of the fast inverse square root; (0, 0) for a zero vector.
Vector2<float> ApproximateDirection(const Vector2<float>& d);
/// One step of motion: radial and tangential acceleration about `emitter`, gravity, velocity, spin, size
/// and colour (not clamped).
void Move(hgeParticle& particle, const Vector2<float>& emitter, float dt);
/// Each colour channel clamped to 0..1.
void ClampColor(hgeParticle& particle);

/// Draws one particle with `sprite` in its packed colour at location x scale + offset, turned by its spin
/// and scaled by size x scale. The sprite's colour is left set: callers put it back with a SpriteColorKeeper.
void Draw(hgeSprite& sprite, const hgeParticle& particle, const Vector2<float>& offset, float scale);

/// Remembers a sprite's four vertex colours and puts them back when it goes.
class SpriteColorKeeper
{
  public:
    explicit SpriteColorKeeper(hgeSprite& sprite);
    ~SpriteColorKeeper();
    SpriteColorKeeper(const SpriteColorKeeper&) = delete;
    SpriteColorKeeper& operator=(const SpriteColorKeeper&) = delete;

  private:
    hgeSprite& m_sprite;
    uint32_t m_colors[4];
};

} // namespace ParticleMotion
