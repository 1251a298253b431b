/*
 * Runs one classic particle system: Update ages the system, then ages, moves and culls the list's
 * particles, then emits along the emitter's path, and Render draws them in birth order. The age
 * doubles as the run state, and the previous location, reset after each Update, marks where the
 * next emission path starts.
 */
#include "particles/hgeParticleSystem.h"

#include "render/hgeSprite.h"

#include <algorithm>
#include <cmath>

hgeParticleSystem::hgeParticleSystem(const ParticleDescription& description) : m_description(description)
{
}

hgeParticleSystem::hgeParticleSystem(const hgeParticleSystem& other) : SmartBase::Simple()
{
    CopyFrom(other);
}

hgeParticleSystem::~hgeParticleSystem() = default;

void hgeParticleSystem::CopyFrom(const hgeParticleSystem& other)
{
    if (&other == this)
        return;
    m_description = other.m_description;
    m_age = other.m_age;
    m_emissionResidue = other.m_emissionResidue;
    m_offset = other.m_offset;
    m_scale = other.m_scale;
    m_trackBounds = other.m_trackBounds;
    m_bounds = other.m_bounds;
    m_previousLocation = other.m_previousLocation;
    m_location = other.m_location;
    m_particles = other.m_particles;
}

void hgeParticleSystem::Fire()
{
    m_age = m_description.lifetime == kForever ? kForever : 0.0f;
}

void hgeParticleSystem::FireAt(float x, float y)
{
    // Stopping first makes MoveTo see a stopped system, so the emitter jumps instead of spreading
    // particles along the old path.
    Stop();
    MoveTo(x, y);
    Fire();
}

void hgeParticleSystem::MoveTo(float x, float y)
{
    m_previousLocation = m_age == kStopped ? Vector2<float>(x, y) : m_location;
    m_location = Vector2<float>(x, y);
}

void hgeParticleSystem::Stop(bool kill)
{
    m_age = kStopped;
    if (kill)
    {
        m_particles.clear();
        m_bounds.Clear();
    }
}

bool hgeParticleSystem::GetBoundingBox(Box2<float>& out) const
{
    if (m_bounds.empty)
        return false;
    out = m_bounds.box;
    return true;
}

void hgeParticleSystem::Update(float dt)
{
    // Only a running finite system ages, kForever and kStopped being negative; lifetime 2, age 1.9
    // and dt 0.2 give 2.1, which stops it before this update's emission.
    if (m_age >= 0.0f)
    {
        m_age += dt;
        if (m_age >= m_description.lifetime)
            m_age = kStopped;
    }
    if (m_trackBounds)
        m_bounds.Clear();
    // Particles already here are aged and moved before Emit runs, so newborns keep their launch
    // state until the next update.
    for (auto it = m_particles.begin(); it != m_particles.end();)
    {
        it->age += dt;
        if (it->age >= it->terminalAge)
        {
            it = m_particles.erase(it);
            continue;
        }
        ParticleMotion::Move(*it, m_location, dt);
        if (m_trackBounds)
            m_bounds.Include(it->location);
        ++it;
    }
    if (m_age != kStopped)
        Emit(dt);
    m_previousLocation = m_location;
}

void hgeParticleSystem::Emit(float dt)
{
    const float due = float(m_description.emission) * dt + m_emissionResidue;
    if (!std::isfinite(due))
    {
        m_emissionResidue = 0.0f;
        return;
    }
    const float whole = std::floor(due);
    // The fraction carries over: emission 30, dt 0.05 and residue 0.7 give a due of 2.2, so 2 are
    // born and 0.2 waits for the next update.
    m_emissionResidue = due - whole;
    // Never more than the live particles may still grow by (which also keeps the conversion in range).
    const double room = double(kMaxParticles - std::min<size_t>(m_particles.size(), kMaxParticles));
    // Births past the room are dropped rather than kept in the residue; a negative due gives none.
    const int64_t born = whole > 0.0f ? int64_t(std::min(double(whole), room)) : 0;
    for (int64_t i = 0; i < born; ++i)
    {
        hgeParticle particle;
        const float lifeSpan = ParticleMotion::DrawLifeSpan(m_description);
        ParticleMotion::PlaceOnPath(particle, m_previousLocation, m_location);
        ParticleMotion::Launch(particle, m_description, lifeSpan, m_previousLocation, m_location);
        m_particles.push_back(particle);
        if (m_trackBounds)
            m_bounds.Include(particle.location);
    }
}

void hgeParticleSystem::Render()
{
    hgeSprite* sprite = m_description.sprite.Get();
    if (!sprite)
        return;
    // The keeper lasts across the whole loop, so whatever it restores is restored once, after
    // every particle is drawn.
    ParticleMotion::SpriteColorKeeper keeper(*sprite);
    for (const hgeParticle& particle : m_particles)
        ParticleMotion::Draw(*sprite, particle, m_offset, m_scale);
}
