#pragma once

#include "core/StringEdict.h"
#include "scene/CRenderableSceneObject.h"

#include <cstdint>

// What both particle emitter types share: the system they own (in `Holder`, a smart pointer to a classic or an
// extended system), the name of the resource it was copied from, and firing at registration. Every operation on
// the system does nothing without one.
template <class Holder> class ParticleEmitterSceneObjectBase : public CRenderableSceneObject
{
  public:
    explicit ParticleEmitterSceneObjectBase(Name type) : CRenderableSceneObject(type)
    {
    }

    /// Attaches to the render layer (unless a slave), then fires when "startfire" is set.
    void OnRegistered() override
    {
        CRenderableSceneObject::OnRegistered();
        if (m_startFire)
            Fire();
    }

    void Fire()
    {
        if (m_system)
            m_system->Fire();
    }
    /// Stops emitting; live particles go on until they die.
    void Stop()
    {
        if (m_system)
            m_system->Stop(false);
    }
    uint32_t GetParticlesAlive() const
    {
        return m_system ? m_system->GetParticlesAlive() : 0;
    }
    auto* GetSystem() const
    {
        return m_system.get();
    }
    ResourceName GetParticle() const
    {
        return m_particle;
    }
    bool GetStartFire() const
    {
        return m_startFire;
    }
    void SetStartFire(bool on)
    {
        m_startFire = on;
    }

  protected:
    Holder m_system;
    ResourceName m_particle;
    bool m_startFire = false;
};
