/*
 * Runs an extended particle system in world coordinates and can swap its emitter for the zone
 * emitter, which is fed by a zone provider. CreateProvider and DeleteProvider make or drop the
 * provider. ApplyZoneEmitter hooks the provider into the current system, or gives the system its
 * template's emitter back. RemakeProvider runs all three whenever a setting the provider depends
 * on changes. A new provider moves the object to its zone's centre; a trigger zone that does not
 * exist yet is waited for in OnUpdate.
 */
#include "interactive/CParticleXEmitterSceneObject.h"

#include "core/Box2.h"
#include "core/Transform.h"
#include "interactive/ComponentZoneProvider.h"
#include "interactive/OwnZoneProvider.h"
#include "interactive/TriggerZoneProvider.h"
#include "particles/ParticleResource.h"
#include "particles/hgexParticleZoneEmitter.h"
#include "render/CHitBody.h"

namespace
{

hgexParticleZoneEmitter* ZoneEmitterOf(hgexParticleSystem* system)
{
    // Gives null when there is no system or the emitter is not a zone emitter, so callers need no
    // separate check.
    return system ? dynamic_cast<hgexParticleZoneEmitter*>(system->GetEmitter()) : nullptr;
}

} // namespace

Name CParticleXEmitterSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/particlesystemx/emitter");
    return s_key;
}

CParticleXEmitterSceneObject::CParticleXEmitterSceneObject() : ParticleEmitterSceneObjectBase(TypeKey())
{
}

CParticleXEmitterSceneObject::~CParticleXEmitterSceneObject()
{
    // The provider is detached from the zone emitter and deleted first, so the system never points
    // at a deleted provider.
    DeleteProvider();
    m_zone.reset();
    m_system.reset();
}

void CParticleXEmitterSceneObject::OnRegistered()
{
    // A provider follows its object in the registry it was made in; in a new scene it has lost it for good.
    const auto* watching = dynamic_cast<const SceneObjectZoneProviderProxy*>(m_provider.get());
    if (m_zoneEmitter && watching && watching->HasLostSubject())
        RemakeProvider();
    ParticleEmitterSceneObjectBase::OnRegistered();
}

void CParticleXEmitterSceneObject::OnUpdate(float dt)
{
    if (m_centreOnZone && m_provider)
        if (CHitBody* zone = m_provider->GetZone())
        {
            // The flag is cleared first, so the object moves to the trigger zone's centre only
            // once.
            m_centreOnZone = false;
            MoveToZoneCentre(zone->GetBounds().GetCenter());
        }
    if (!m_system)
        return;
    SyncTransform();
    const EX::Transform& world = GetWorldTransform();
    m_system->MoveTo(world.GetX(), world.GetY(), !m_trail);
    m_system->Update(dt);
}

void CParticleXEmitterSceneObject::RenderContent()
{
    if (m_system)
        m_system->Render();
}

void CParticleXEmitterSceneObject::SetParticle(ResourceName name)
{
    if (name == m_particle)
        return;
    m_particle = name;
    // The old system's zone emitter lets go of the provider before that system is replaced.
    if (hgexParticleZoneEmitter* zone = ZoneEmitterOf(m_system.get()))
        zone->SetZoneProvider(nullptr);
    const hgexParticleSystem* source = name.Empty() ? nullptr : Resources::GetParticleX(name);
    m_system = source ? std::make_unique<hgexParticleSystem>(*source) : nullptr;
    if (!m_system)
        return;
    // The new system starts where the object is, so that its first update draws no trail from the origin.
    const EX::Transform& world = GetWorldTransform();
    m_system->MoveTo(world.GetX(), world.GetY(), true);
    // The new copy has its template's emitter, so the zone emitter is put back when the setting is
    // on.
    if (m_zoneEmitter)
        ApplyZoneEmitter();
}

void CParticleXEmitterSceneObject::FireAt(float x, float y)
{
    if (!m_system)
        return;
    m_system->Stop(false);
    // The emitter is moved before Fire, so the new burst starts at the new point.
    MoveTo(x, y);
    m_system->Fire();
}

void CParticleXEmitterSceneObject::MoveTo(float x, float y)
{
    EX::Transform local = GetTransform();
    local.SetPosition(x, y);
    SetTransform(local);
    if (!m_system)
        return;
    const EX::Transform& world = GetWorldTransform();
    m_system->MoveTo(world.GetX(), world.GetY(), !m_trail);
}

void CParticleXEmitterSceneObject::SetZone(std::unique_ptr<CHitBody> zone)
{
    m_zone = std::move(zone);
    // Parenting makes the zone follow the object's transform; MoveToZoneCentre undoes that shift
    // for the own zone.
    if (m_zone)
        m_zone->SetTransformParent(GetTransformNode());
}

void CParticleXEmitterSceneObject::SetZoneEmitter(bool on)
{
    // Setting the same value does nothing, so turning the zone emitter on twice does not remake
    // the provider.
    if (on == m_zoneEmitter)
        return;
    m_zoneEmitter = on;
    if (on)
        CreateProvider();
    else
        DeleteProvider();
    ApplyZoneEmitter();
}

void CParticleXEmitterSceneObject::SetZoneProviderKind(int32_t kind)
{
    if (kind == m_providerKind)
        return;
    m_providerKind = kind;
    // A provider is remade only when one is in use; otherwise the next CreateProvider reads the
    // new kind.
    if (m_zoneEmitter)
        RemakeProvider();
}

void CParticleXEmitterSceneObject::SetZoneTrigger(Name trigger)
{
    SetZoneSource(m_zoneTrigger, trigger, kZoneTrigger);
}

void CParticleXEmitterSceneObject::SetZoneComponent(Name path)
{
    SetZoneSource(m_zoneComponent, path, kZoneComponent);
}

void CParticleXEmitterSceneObject::SetZoneSource(Name& held, Name name, int32_t kind)
{
    if (name == held)
        return;
    held = name;
    // For example, setting a trigger name while the kind is component only stores the name.
    if (m_zoneEmitter && m_providerKind == kind)
        RemakeProvider();
}

void CParticleXEmitterSceneObject::RemakeProvider()
{
    DeleteProvider();
    CreateProvider();
    ApplyZoneEmitter();
}

void CParticleXEmitterSceneObject::CreateProvider()
{
    // CreateProvider keeps a provider that is already held, which is why RemakeProvider deletes
    // first.
    if (m_provider)
        return;
    switch (m_providerKind)
    {
    case kZoneOwn:
        m_provider = std::make_unique<OwnZoneProvider>(this);
        break;
    case kZoneTrigger:
        m_provider = std::make_unique<TriggerZoneProvider>(m_zoneTrigger);
        break;
    case kZoneComponent:
        m_provider = std::make_unique<ComponentZoneProvider>(m_zoneComponent);
        break;
    default:
        // An unknown kind gives no provider and no centring.
        return;
    }
    // The zone emitter places particles about its own location as the zone's points lie about the zone's centre:
    // standing at that centre, it emits inside the zone.
    if (CHitBody* zone = m_provider->GetZone())
        MoveToZoneCentre(zone->GetBounds().GetCenter());
    else
        m_centreOnZone = m_providerKind == kZoneTrigger;
}

void CParticleXEmitterSceneObject::DeleteProvider()
{
    hgexParticleZoneEmitter* zone = ZoneEmitterOf(m_system.get());
    // The emitter lets go only when it holds this provider, so a different provider set on it
    // stays.
    if (zone && zone->GetZoneProvider() == m_provider.get())
        zone->SetZoneProvider(nullptr);
    m_provider.reset();
    // Clearing the wait stops an old trigger's zone from moving the object later.
    m_centreOnZone = false;
}

void CParticleXEmitterSceneObject::ApplyZoneEmitter()
{
    if (!m_system)
        return;
    if (m_zoneEmitter)
    {
        m_system->SetEmitter(hgexParticleZoneEmitter::TypeName());
        // The new zone emitter receives the current provider, which may be null.
        if (hgexParticleZoneEmitter* zone = ZoneEmitterOf(m_system.get()))
            zone->SetZoneProvider(m_provider.get());
        return;
    }
    if (hgexParticleZoneEmitter* zone = ZoneEmitterOf(m_system.get()))
        zone->SetZoneProvider(nullptr);
    const hgexParticleSystem* source = m_particle.Empty() ? nullptr : Resources::GetParticleX(m_particle);
    const hgexParticles::Emitter* emitter = source ? source->GetEmitter() : nullptr;
    // The emitter is restored by the template's emitter type name; when the resource or its
    // emitter is missing, a default-constructed name is passed.
    m_system->SetEmitter(emitter ? emitter->GetTypeName() : StringEdict<0>());
}

void CParticleXEmitterSceneObject::MoveToZoneCentre(const Vector2<float>& target)
{
    // Syncing first makes the world position that is subtracted the current one.
    SyncTransform();
    // Example: with the object at world (100, 50) and the zone centre at (130, 40), the shift is
    // (30, -10); it is added to the local position, and the own zone's local position gets (-30,
    // 10) back.
    const Vector2<float> shift = target - GetWorldTransform().GetPosition();
    const EX::Transform local = GetTransform();
    MoveTo(local.GetX() + shift.x, local.GetY() + shift.y);
    // The own zone hangs below the object: it is put back where it was, so that it stays where its document put
    // it and a saved and reloaded emitter (or a provider made again) finds it, and itself, in the same place.
    if (m_providerKind == kZoneOwn && m_zone && m_zone->GetTransformParent() == GetTransformNode())
    {
        EX::Transform zoneLocal = m_zone->GetTransform();
        zoneLocal.SetPosition(zoneLocal.GetX() - shift.x, zoneLocal.GetY() - shift.y);
        m_zone->SetTransform(zoneLocal);
    }
}
