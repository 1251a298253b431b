/*
 * Fires one particle burst from a copied description. Start spawns a system only after
 * LoadParticleSystem succeeded, and keeps its handle for Stop.
 */
#include "effects/CFlashLineParticlesEffect.h"

#include "particles/ParticleResource.h"

CFlashLineParticlesEffect::CFlashLineParticlesEffect(const Box2<float>& box)
    : CParticleGraphicsEffect(kUiOverlayLayer), m_box(box)
{
}

bool CFlashLineParticlesEffect::LoadParticleSystem(ResourceName name)
{
    const hgeParticleSystem* system = Resources::GetParticle(name);
    if (!system)
        return false;
    m_description = system->GetDescription();
    return true;
}

void CFlashLineParticlesEffect::Start()
{
    if (!m_description)
        return;
    SyncTransform();
    // E.g. the box (10,20)-(30,40) spawns at (20,30).
    const float x = (m_box.min.x + m_box.max.x) / 2, y = (m_box.min.y + m_box.max.y) / 2;
    m_system = m_particles.Spawn(*m_description, x, y);
}

void CFlashLineParticlesEffect::Stop()
{
    if (m_system)
        m_system->Stop(false);
}
