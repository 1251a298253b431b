/*
 * Runs an extended particle system whose emitter, behaviours and renderer are exchangeable parts
 * kept in slots, replaced by type name through the part factory and reading the system's
 * parameters when made. Update ages the system, lets the emitter fill the particle array, runs the
 * behaviour and then the user behaviour on the shared State, and rebuilds the bounds; the previous
 * location it resets marks where the next emission path starts.
 */
#include "particles/hgexParticleSystem.h"

#include "core/CParams.h"
#include "particles/hgexParticleFactory.h"

#include <algorithm>
#include <cmath>

namespace hgexParticles
{

namespace
{

/// The rule every part slot follows: the same type keeps the part; otherwise the factory's new part (or
/// none) replaces the old one and reads the parameters.
template <class Part, class Make>
void ReplacePart(std::unique_ptr<Part>& slot, StringEdict<0> type, const CParams& params, Make make)
{
    const StringEdict<0> current = slot ? slot->GetTypeName() : StringEdict<0>();
    // Comparing names keeps a part's state when the same type is set again; an absent part counts
    // as the empty name, so setting the empty name on an empty slot does nothing.
    if (current == type)
        return;
    std::unique_ptr<Part> part(make(type));
    // The old part is deleted here; a null new part leaves the slot empty.
    slot = std::move(part);
    if (slot)
        slot->ReadParams(params.ToMap());
}

StringEdict<0> TypeOf(const Detail::Entity* part)
{
    return part ? part->GetTypeName() : StringEdict<0>();
}

} // namespace

System::System(const ParticleDescription& description)
    : m_description(description), m_params(std::make_unique<CParams>())
{
    m_state.description = &m_description;
}

System::System(const System& other)
    : m_description(other.m_description), m_state(other.m_state), m_params(std::make_unique<CParams>(*other.m_params))
{
    // The copied state still points at the template's description, so it is pointed back at this
    // system's own copy.
    m_state.description = &m_description;
    // The slots are empty at this point, so each call makes a fresh part of the template's type
    // that reads the copied parameters instead of sharing the template's parts.
    SetEmitter(TypeOf(other.m_emitter.get()));
    SetBehavior(TypeOf(other.m_behavior.get()));
    SetRenderer(TypeOf(other.m_renderer.get()));
    SetUserBehavior(TypeOf(other.m_userBehavior.get()));
}

System::~System() = default;

void System::SetParams(const ParamMap& params)
{
    m_params->Assign(params);
}

void System::SetEmitter(StringEdict<0> type)
{
    ReplacePart(m_emitter, type, *m_params,
                [](StringEdict<0> name) { return Factory::Instance()->CreateEmitter(name); });
}

void System::SetBehavior(StringEdict<0> type)
{
    ReplacePart(m_behavior, type, *m_params,
                [](StringEdict<0> name) { return Factory::Instance()->CreateBehavior(name); });
}

void System::SetRenderer(StringEdict<0> type)
{
    ReplacePart(m_renderer, type, *m_params,
                [](StringEdict<0> name) { return Factory::Instance()->CreateRenderer(name); });
}

void System::SetUserBehavior(StringEdict<0> type)
{
    ReplacePart(m_userBehavior, type, *m_params,
                [](StringEdict<0> name) { return Factory::Instance()->CreateBehavior(name); });
}

void System::Fire()
{
    m_state.age = m_description.lifetime == kForever ? kForever : 0.0f;
}

void System::Stop(bool kill)
{
    m_state.age = kStopped;
    if (kill)
    {
        m_state.count = 0;
        m_state.bounds.Clear();
    }
}

void System::MoveTo(float x, float y, bool moveParticles)
{
    const Vector2<float> target(x, y);
    if (moveParticles)
    {
        // Dead records are overwritten at birth, so only the live ones need to move.
        const Vector2<float> shift = target - m_state.location;
        for (uint32_t i = 0; i < m_state.count; ++i)
            m_state.particles[i].location += shift;
        // The pending emission path shifts too, keeping its shape relative to the moved particles.
        m_state.previousLocation += shift;
    }
    else if (m_state.age == kStopped)
        m_state.previousLocation = target;
    else
        m_state.previousLocation = m_state.location;
    m_state.location = target;
}

void System::Update(float dt)
{
    if (m_state.age >= 0.0f)
    {
        m_state.age += dt;
        if (m_state.age >= m_description.lifetime)
            m_state.age = kStopped;
    }
    // Emitting before the behaviours means newborns are aged and moved by this same dt.
    if (m_emitter)
        Emit(dt);
    if (m_behavior)
        m_behavior->Update(m_state, dt);
    if (m_userBehavior)
        m_userBehavior->Update(m_state, dt);
    if (m_state.trackBounds)
    {
        m_state.bounds.Clear();
        for (uint32_t i = 0; i < m_state.count; ++i)
            m_state.bounds.Include(m_state.particles[i].location);
    }
    m_state.previousLocation = m_state.location;
}

void System::Emit(float dt)
{
    if (!m_emitter->CanEmit(m_state))
        return;
    const float due = m_emitter->GetEmissionRate(m_state) * dt + m_state.emissionResidue;
    if (!std::isfinite(due))
    {
        // A rate that is no number would poison every later update's residue.
        m_state.emissionResidue = 0.0f;
        return;
    }
    // Example: rate 10, dt 0.016 and residue 0.9 give a due of 1.06, so one particle is born and
    // 0.06 carries over.
    const float whole = std::floor(std::max(due, 0.0f));
    m_state.emissionResidue = due - whole;
    if (whole == 0.0f)
        return;
    // The sum is taken in double so a huge rate cannot overflow the count before it is capped at
    // kMaxParticles.
    const uint32_t target = uint32_t(std::min(double(m_state.count) + double(whole), double(kMaxParticles)));
    while (m_state.count < target)
    {
        // Each birth is written straight into the first free record of the array.
        m_emitter->Emit(m_state, m_state.particles[m_state.count], dt);
        ++m_state.count;
    }
}

void System::Render()
{
    if (m_renderer)
        m_renderer->Render(m_state);
}

bool System::GetBoundingBox(Box2<float>& out) const
{
    if (m_state.bounds.empty)
        return false;
    out = m_state.bounds.box;
    return true;
}

} // namespace hgexParticles
