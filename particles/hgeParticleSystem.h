#pragma once

#include "core/SmartBase.h"
#include "particles/ParticleDescription.h"
#include "particles/hgeParticle.h"

#include <cstdint>
#include <list>

// The classic particle system: one built-in emitter, motion and drawing, and particles in a list without a
// small limit (see kMaxParticles). Stopped until fired; stops by itself when its age reaches a finite lifetime;
// its particles live on until their own life spans end. Counted, so that a manager and the code that spawned a
// system can both hold it. Main thread.
class hgeParticleSystem : public SmartBase::Simple
{
  public:
    /// Stopped: at (0, 0), no particles, draw offset (0, 0), scale 1.
    explicit hgeParticleSystem(const ParticleDescription& description);
    /// The description, the whole state and every live particle of `other`.
    hgeParticleSystem(const hgeParticleSystem& other);
    hgeParticleSystem& operator=(const hgeParticleSystem&) = delete;
    ~hgeParticleSystem() override;

    /// Takes the description, the state and the live particles of `other`.
    void CopyFrom(const hgeParticleSystem& other);

    /// Starts emitting: forever for the lifetime -1, else for that many seconds.
    void Fire();
    /// Stops, puts the emitter at (x, y) with nothing emitted along the way, and fires.
    void FireAt(float x, float y);
    /// A stopped system jumps; a running one emits along the path from where it was at the next update.
    /// The particles never move with the system.
    void MoveTo(float x, float y);
    /// Stops emitting; with `kill` also removes every particle.
    void Stop(bool kill = false);
    /// Sets the draw offset.
    void Transpose(float x, float y)
    {
        m_offset = Vector2<float>(x, y);
    }
    void SetScale(float scale)
    {
        m_scale = scale;
    }
    void TrackBoundingBox(bool track)
    {
        m_trackBounds = track;
    }
    /// The box of the particle locations at the last update; false, leaving `out`, when it is empty.
    bool GetBoundingBox(Box2<float>& out) const;

    /// Ages and moves the particles (removing those past their life span), then emits; seconds.
    void Update(float dt);
    /// Draws every particle in list order with the description's sprite; nothing without one.
    void Render();

    uint32_t GetParticlesAlive() const
    {
        return uint32_t(m_particles.size());
    }
    /// -2 stopped, -1 emitting forever, else seconds since firing.
    float GetAge() const
    {
        return m_age;
    }
    bool IsStopped() const
    {
        return m_age == kStopped;
    }
    const Vector2<float>& GetLocation() const
    {
        return m_location;
    }
    const Vector2<float>& GetTransposition() const
    {
        return m_offset;
    }
    const ParticleDescription& GetDescription() const
    {
        return m_description;
    }
    ParticleDescription& AccessDescription()
    {
        return m_description;
    }
    /// In birth order.
    const std::list<hgeParticle>& GetParticles() const
    {
        return m_particles;
    }

    static constexpr float kStopped = -2.0f;
    static constexpr float kForever = -1.0f;
    /// The list has no small limit, but an emission read from a file must not fill the memory: births beyond
    /// this many live particles are dropped.
    static constexpr uint32_t kMaxParticles = 1000000;

  private:
    void Emit(float dt);

    ParticleDescription m_description;
    float m_age = kStopped;
    float m_emissionResidue = 0.0f;
    Vector2<float> m_offset;
    float m_scale = 1.0f;
    bool m_trackBounds = false;
    ParticleBounds m_bounds;
    Vector2<float> m_previousLocation;
    Vector2<float> m_location;
    std::list<hgeParticle> m_particles;
};
