/*
 * Runs one particle layer of the highlight hint. Start copies a particle resource into a system
 * this object owns, gives it a zone emitter that asks this object for its zone, moves it to the
 * zone body's centre and fires it. Update and Render pass through to the system while it exists.
 * The zone is a hit body this object does not own, watched through its liveness flag.
 */
#include "game/screens/CNewHighlightObjectHintEffect.h"

#include "core/Box2.h"
#include "particles/ParticleResource.h"
#include "particles/hgexParticleSystem.h"
#include "particles/hgexParticleZoneEmitter.h"
#include "render/CHitBody.h"
#include "resources/ResourceManager.h"

CNewHighlightObjectHintEffect::CNewHighlightObjectHintEffect() = default;

CNewHighlightObjectHintEffect::~CNewHighlightObjectHintEffect()
{
    // The emitter asks this provider for the zone: the system goes first.
    system.reset();
    zone = nullptr;
    m_zoneFlag.reset();
}

bool CNewHighlightObjectHintEffect::IsFinished() const
{
    return !system || system->GetParticlesAlive() == 0;
}

void CNewHighlightObjectHintEffect::Update(float dt)
{
    if (system)
        system->Update(dt);
}

void CNewHighlightObjectHintEffect::Render()
{
    if (system)
        system->Render();
}

void CNewHighlightObjectHintEffect::SetZone(CHitBody* body)
{
    zone = body;
    // Clearing the flag as well as the pointer keeps GetZone from reading a flag that belonged to
    // an earlier body.
    m_zoneFlag = body ? body->GetLivenessFlag() : LivenessFlagPtr();
}

CHitBody* CNewHighlightObjectHintEffect::GetZone()
{
    // Only a flag that exists and reads dead hides the pointer; with no flag the stored pointer,
    // null after SetZone(nullptr), is returned.
    if (m_zoneFlag && !m_zoneFlag->IsAlive())
        return nullptr;
    return zone;
}

void CNewHighlightObjectHintEffect::Start()
{
    ResourceName name;
    if (!Resources::MakeNameFromEdict(resource, name))
        return;
    const hgexParticleSystem* description = Resources::GetParticleX(name);
    if (!description)
        return;
    system = std::make_unique<hgexParticleSystem>(*description);
    system->SetEmitter(hgexParticleZoneEmitter::TypeName());
    if (auto* emitter = dynamic_cast<hgexParticleZoneEmitter*>(system->GetEmitter()))
        emitter->SetZoneProvider(this);
    if (CHitBody* body = GetZone())
    {
        const Vector2<float> centre = body->GetBounds().GetCenter();
        system->MoveTo(centre.x, centre.y, false);
    }
    system->Fire();
}

void CNewHighlightObjectHintEffect::Stop()
{
    if (system)
        system->Stop(false);
}
