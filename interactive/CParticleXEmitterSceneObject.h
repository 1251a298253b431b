#pragma once

#include "interactive/ParticleEmitterSceneObjectBase.h"
#include "particles/hgexParticleSystem.h"

#include <cstdint>
#include <memory>

class CHitBody;
class hgexParticleZoneProvider;

// "sceneobject/particlesystemx/emitter": a copy of an extended particle system ("particlex" resource) simulated in
// world coordinates at the object's position. With "trail" on, particles stay where they were born as the object
// moves; off, they move along. It can switch its system to the zone emitter, whose zone comes from a provider:
// its own "zone" hit body, a trigger's hit body or an entity component's. Without a system it draws nothing and
// ignores the particle operations. Main thread.
class CParticleXEmitterSceneObject : public ParticleEmitterSceneObjectBase<std::unique_ptr<hgexParticleSystem>>
{
  public:
    /// Where the zone emitter's zone comes from.
    enum ZoneProvider : int32_t
    {
        kZoneOwn = 0,
        kZoneTrigger = 1,
        kZoneComponent = 2,
    };

    static Name TypeKey();

    CParticleXEmitterSceneObject();
    /// Deletes the provider, the zone, then the system.
    ~CParticleXEmitterSceneObject() override;

    /// Makes a provider anew when the one held lost its object (an eternal emitter in a new scene), then attaches
    /// and fires as every emitter does.
    void OnRegistered() override;
    /// Follows the object's world position (moving the particles along unless "trail" is on), then simulates. A
    /// trigger zone that turned up after its provider was made first moves the object to its centre.
    void OnUpdate(float dt) override;
    void RenderContent() override;

    /// Copies the template of the ready "particlex" resource of that name, replacing the current system and its
    /// particles (none when there is no such resource), and puts the zone emitter setting into effect. Nothing
    /// when it is the name held.
    void SetParticle(ResourceName name);

    /// Stops, moves to (x, y) without a trail, then fires.
    void FireAt(float x, float y);
    /// Sets the position of the object's local transform (keeping scale and angle) and takes the system along.
    void MoveTo(float x, float y);

    bool GetTrail() const
    {
        return m_trail;
    }
    void SetTrail(bool on)
    {
        m_trail = on;
    }

    bool GetZoneEmitter() const
    {
        return m_zoneEmitter;
    }
    /// On: a provider is made and the system's emitter becomes "zone"; off: the provider goes and the system gets
    /// its template's emitter back.
    void SetZoneEmitter(bool on);
    int32_t GetZoneProviderKind() const
    {
        return m_providerKind;
    }
    /// A kind other than own, trigger or component gives no provider.
    void SetZoneProviderKind(int32_t kind);
    Name GetZoneTrigger() const
    {
        return m_zoneTrigger;
    }
    void SetZoneTrigger(Name trigger);
    Name GetZoneComponent() const
    {
        return m_zoneComponent;
    }
    void SetZoneComponent(Name path);

    /// The own zone, hung below the object's node; null when there is none.
    CHitBody* GetZone() const
    {
        return m_zone.get();
    }
    /// Replaces the own zone (null: none) and hangs it below the object's node.
    void SetZone(std::unique_ptr<CHitBody> zone);
    hgexParticleZoneProvider* GetZoneProvider() const
    {
        return m_provider.get();
    }

  private:
    /// Sets the name a provider of that kind looks for, making the provider anew when it is the one in use.
    void SetZoneSource(Name& held, Name name, int32_t kind);
    void CreateProvider();
    void DeleteProvider();
    /// Deletes the provider, makes it anew and puts the zone emitter setting into effect.
    void RemakeProvider();
    void ApplyZoneEmitter();
    /// The object and its system at the world point `target`; the own zone stays where it is.
    void MoveToZoneCentre(const Vector2<float>& target);

    bool m_trail = true;
    bool m_zoneEmitter = false;
    bool m_centreOnZone = false; // the trigger provider found no zone yet: the object moves to it when it appears
    Name m_zoneTrigger;
    Name m_zoneComponent;
    int32_t m_providerKind = kZoneOwn;
    std::unique_ptr<CHitBody> m_zone;
    std::unique_ptr<hgexParticleZoneProvider> m_provider;
};
