#pragma once

#include "core/ParamFwd.h"
#include "core/StringEdict.h"
#include "core/Vector2.h"
#include "particles/hgeParticle.h"

#include <cstdint>

struct ParticleDescription;

// The extended particle system is assembled from exchangeable parts made by type name: an emitter (where
// and how many particles are born), a behaviour (how they move, change and die), a renderer (how they are
// drawn) and an optional user behaviour run after the behaviour. Every part works on the system's State.
namespace hgexParticles
{

constexpr uint32_t kMaxParticles = 512;
/// Ages of a system that are not seconds since firing.
constexpr float kStopped = -2.0f;
constexpr float kForever = -1.0f;

// What the parts of one system share. The first `count` particles are alive.
struct State
{
    /// kStopped (no emission), kForever, or seconds since firing for a finite lifetime.
    float age = kStopped;
    /// The fraction of a particle carried from one update to the next.
    float emissionResidue = 0.0f;
    /// Used by renderers only: particles are drawn at location x scale + offset.
    Vector2<float> offset;
    float scale = 1.0f;
    bool trackBounds = false;
    ParticleBounds bounds;
    /// The emitter now, and where it was at the end of the previous update.
    Vector2<float> location;
    Vector2<float> previousLocation;
    uint32_t count = 0;
    hgeParticle particles[kMaxParticles];
    /// The owning system's own copy; never null in a system's state.
    const ParticleDescription* description = nullptr;
};

namespace Detail
{
// What every part has: its type name and its settings, read from the system's parameters.
class Entity
{
  public:
    virtual ~Entity() = default;
    virtual StringEdict<0> GetTypeName() const = 0;
    /// Takes the part's settings from the system's parameters; nothing unless a part has settings.
    virtual void ReadParams(const ParamMap& params)
    {
        (void)params;
    }
};
} // namespace Detail

class Emitter : public Detail::Entity
{
  public:
    /// Whether a particle may be born now.
    virtual bool CanEmit(const State& state) = 0;
    /// Fills the particle record in the slot after the live ones.
    virtual void Emit(State& state, hgeParticle& particle, float dt) = 0;
    /// Particles per second.
    virtual float GetEmissionRate(const State& state) = 0;
};

class Behavior : public Detail::Entity
{
  public:
    virtual void Update(State& state, float dt) = 0;
};

class Renderer : public Detail::Entity
{
  public:
    virtual void Render(const State& state) = 0;
};

} // namespace hgexParticles
