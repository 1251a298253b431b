/*
 * Holds its own copy of a particle resource's system, steps it on each update and draws it after
 * syncing the transform. Place moves and scales the system from the world transform. It runs both
 * when the particle changes and when the transform changes, so the drawn system follows the
 * object.
 */
#include "interactive/CParticleEmitterSceneObject.h"

#include "core/Transform.h"
#include "particles/ParticleResource.h"

Name CParticleEmitterSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/particlesystem/emitter");
    return s_key;
}

CParticleEmitterSceneObject::CParticleEmitterSceneObject() : ParticleEmitterSceneObjectBase(TypeKey())
{
}

CParticleEmitterSceneObject::~CParticleEmitterSceneObject() = default;

void CParticleEmitterSceneObject::SetParticle(ResourceName name)
{
    if (name == m_particle)
        return;
    m_particle = name;
    const hgeParticleSystem* source = name.Empty() ? nullptr : Resources::GetParticle(name);
    // Each change of name copies the resource's system, so the new particles start fresh and are
    // not shared with other objects that use the same resource.
    m_system = source ? new hgeParticleSystem(*source) : nullptr;
    // A new system is drawn where the object is from its first frame, not only after the object next moves.
    Place();
}

void CParticleEmitterSceneObject::OnUpdate(float dt)
{
    if (m_system)
        m_system->Update(dt);
}

void CParticleEmitterSceneObject::RenderContent()
{
    if (!m_system)
        return;
    SyncTransform();
    m_system->Render();
}

void CParticleEmitterSceneObject::OnTransformChanged()
{
    CRenderableSceneObject::OnTransformChanged();
    Place();
}

void CParticleEmitterSceneObject::Place()
{
    if (!m_system)
        return;
    const EX::Transform& world = GetWorldTransform();
    m_system->Transpose(world.GetX(), world.GetY());
    // The system gets the mean of the two scales: world scales of 1 and 3 give a system scale of
    // 2.
    m_system->SetScale((world.GetScaleX() + world.GetScaleY()) * 0.5f);
}

void CParticleEmitterSceneObject::FireAt(float x, float y)
{
    if (m_system)
        m_system->FireAt(x, y);
}

void CParticleEmitterSceneObject::MoveTo(float x, float y)
{
    if (m_system)
        m_system->MoveTo(x, y);
}
