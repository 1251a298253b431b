/*
 * Updates and draws the particle manager's systems, each time after SyncTransform, while
 * OnTransformChanged moves every system to the node's world position.
 */
#include "effects/CParticleGraphicsEffect.h"

void CParticleGraphicsEffect::Update(float dt)
{
    SyncTransform();
    m_particles.UpdateAll(dt);
}

void CParticleGraphicsEffect::Render()
{
    SyncTransform();
    m_particles.RenderAll();
}

void CParticleGraphicsEffect::Start()
{
}

void CParticleGraphicsEffect::Stop()
{
}

void CParticleGraphicsEffect::OnTransformChanged()
{
    const EX::Transform& world = GetWorldTransform();
    m_particles.MoveAll(world.GetX(), world.GetY());
}
