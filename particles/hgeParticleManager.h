#pragma once

#include "particles/hgeParticleSystem.h"

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <vector>

// Classic particle systems spawned, moved, updated and drawn together, as particle effects keep them. The
// manager holds one reference to each system until the system ends (stopped with no particle left) or
// KillAll; whoever spawned a system may keep a reference of their own to stop it later. Main thread.
class hgeParticleManager
{
  public:
    using SystemPtr = boost::intrusive_ptr<hgeParticleSystem>;

    hgeParticleManager() = default;
    hgeParticleManager(const hgeParticleManager&) = delete;
    hgeParticleManager& operator=(const hgeParticleManager&) = delete;
    /// Lets go of every system.
    virtual ~hgeParticleManager();

    /// A new system of the description fired at (x, y), drawn with the manager's offset and appended.
    SystemPtr Spawn(const ParticleDescription& description, float x, float y);
    /// Whether the manager still holds the system.
    bool IsAlive(const hgeParticleSystem* system) const;
    /// Lets go of one system (nothing when it is not held).
    void Kill(const hgeParticleSystem* system);
    /// Lets go of every system.
    void KillAll();

    /// Updates every system in order and lets go of those that have ended.
    void UpdateAll(float dt);
    void RenderAll();
    /// The draw offset of every system and of those spawned later.
    void MoveAll(float x, float y);
    const Vector2<float>& GetPosition() const
    {
        return m_offset;
    }
    size_t GetCount() const
    {
        return m_systems.size();
    }
    const std::vector<SystemPtr>& GetSystems() const
    {
        return m_systems;
    }

  private:
    Vector2<float> m_offset;
    std::vector<SystemPtr> m_systems;
};
