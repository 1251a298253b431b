#pragma once

#include "core/StringEdict.h"
#include "particles/ParticleDescription.h"
#include "particles/hgexParticles.h"

#include <memory>

class CParams;

namespace hgexParticles
{

// Up to 512 sprite particles, born, moved and drawn by exchangeable parts made by type name through the
// part factory. Parts read their settings from the system's parameters. A system is stopped until Fire;
// it then emits forever (lifetime -1) or until its age reaches the description's lifetime. Main thread.
class System
{
  public:
    /// A stopped system of its own copy of the description: no particles, no parts, empty parameters.
    explicit System(const ParticleDescription& description);
    /// A copy of a template: the description, the whole state (live particles included) and the parameters,
    /// with new parts of the same type names as the template's (a missing part stays missing).
    System(const System& other);
    System& operator=(const System&) = delete;
    virtual ~System();

    /// Replaces the parameters. Parts read them when they are made; existing parts keep what they read.
    void SetParams(const ParamMap& params);
    const CParams& GetParams() const
    {
        return *m_params;
    }

    /// Each makes a part of that type name through the factory, unless the current part already has it (no
    /// part counts as the empty name), deletes the old part and lets the new one read the parameters. An
    /// unknown name leaves the part absent: no emitter never emits, no behaviour never ages, no renderer
    /// draws nothing. The user behaviour comes from the behaviour factory and runs after the behaviour.
    void SetEmitter(StringEdict<0> type);
    void SetBehavior(StringEdict<0> type);
    void SetRenderer(StringEdict<0> type);
    void SetUserBehavior(StringEdict<0> type);
    /// The parts, owned by the system; null when absent.
    Emitter* GetEmitter() const
    {
        return m_emitter.get();
    }
    Behavior* GetBehavior() const
    {
        return m_behavior.get();
    }
    Renderer* GetRenderer() const
    {
        return m_renderer.get();
    }
    Behavior* GetUserBehavior() const
    {
        return m_userBehavior.get();
    }

    /// Starts emitting: forever when the description's lifetime is exactly -1, else for that many seconds.
    void Fire();
    /// Stops emitting; with `kill` also removes every particle at once.
    void Stop(bool kill = false);
    /// Moves the emitter. With `moveParticles` the live particles move along; otherwise a stopped system
    /// jumps (nothing is emitted along the way) and a running one emits along the path at the next update.
    void MoveTo(float x, float y, bool moveParticles = false);
    /// Ages the system, emits, then runs the behaviour and the user behaviour; seconds.
    void Update(float dt);
    /// Draws through the renderer, when there is one.
    void Render();

    /// The draw offset and scale, used by renderers only.
    void Transpose(float x, float y)
    {
        m_state.offset = Vector2<float>(x, y);
    }
    void SetScale(float scale)
    {
        m_state.scale = scale;
    }
    /// Whether each update rebuilds the box of all particle locations.
    void TrackBoundingBox(bool track)
    {
        m_state.trackBounds = track;
    }
    /// The box of the particle locations at the last update; false, leaving `out`, when it is empty.
    bool GetBoundingBox(Box2<float>& out) const;

    uint32_t GetParticlesAlive() const
    {
        return m_state.count;
    }
    float GetAge() const
    {
        return m_state.age;
    }
    bool IsStopped() const
    {
        return m_state.age == kStopped;
    }
    const Vector2<float>& GetLocation() const
    {
        return m_state.location;
    }
    const ParticleDescription& GetDescription() const
    {
        return m_description;
    }
    /// The system's own description; a change applies to particles born afterwards.
    ParticleDescription& AccessDescription()
    {
        return m_description;
    }
    const State& GetState() const
    {
        return m_state;
    }
    State& AccessState()
    {
        return m_state;
    }

  private:
    void Emit(float dt);

    ParticleDescription m_description;
    State m_state;
    std::unique_ptr<CParams> m_params;
    std::unique_ptr<Emitter> m_emitter;
    std::unique_ptr<Behavior> m_behavior;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<Behavior> m_userBehavior;
};

} // namespace hgexParticles

// The concrete extended system: what particle resources build and their users copy.
class hgexParticleSystem : public hgexParticles::System
{
  public:
    explicit hgexParticleSystem(const ParticleDescription& description) : System(description)
    {
    }
    /// A copy of a template system, as System's copy.
    explicit hgexParticleSystem(const hgexParticles::System& other) : System(other)
    {
    }
    hgexParticleSystem(const hgexParticleSystem& other) : System(other)
    {
    }
};
