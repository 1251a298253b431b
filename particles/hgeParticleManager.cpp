/*
 * Holds counted particle systems spawned from descriptions. Each is fired at its point and shifted
 * by the manager's current offset, then updated and drawn with the rest. A system is dropped once
 * it has stopped and has no live particles.
 */
#include "particles/hgeParticleManager.h"

#include <algorithm>

hgeParticleManager::~hgeParticleManager()
{
    KillAll();
}

hgeParticleManager::SystemPtr hgeParticleManager::Spawn(const ParticleDescription& description, float x, float y)
{
    SystemPtr system(new hgeParticleSystem(description));
    system->FireAt(x, y);
    system->Transpose(m_offset.x, m_offset.y);
    m_systems.push_back(system);
    return system;
}

bool hgeParticleManager::IsAlive(const hgeParticleSystem* system) const
{
    return std::any_of(m_systems.begin(), m_systems.end(), [system](const SystemPtr& s) { return s == system; });
}

void hgeParticleManager::Kill(const hgeParticleSystem* system)
{
    auto it = std::find_if(m_systems.begin(), m_systems.end(), [system](const SystemPtr& s) { return s == system; });
    if (it != m_systems.end())
        m_systems.erase(it);
}

void hgeParticleManager::KillAll()
{
    m_systems.clear();
}

void hgeParticleManager::UpdateAll(float dt)
{
    // Compacts in place and keeps the survivors in order. With A, B, C where B has finished, C
    // moves to index 1 and the list is resized to 2.
    size_t kept = 0;
    for (size_t i = 0; i < m_systems.size(); ++i)
    {
        SystemPtr& system = m_systems[i];
        system->Update(dt);
        if (system->IsStopped() && system->GetParticlesAlive() == 0)
            continue;
        if (kept != i)
            m_systems[kept] = std::move(system);
        ++kept;
    }
    m_systems.resize(kept);
}

void hgeParticleManager::RenderAll()
{
    for (const SystemPtr& system : m_systems)
        system->Render();
}

void hgeParticleManager::MoveAll(float x, float y)
{
    for (const SystemPtr& system : m_systems)
        system->Transpose(x, y);
    m_offset = Vector2<float>(x, y);
}
