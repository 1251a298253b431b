/*
 * Runs one named hint channel with one current hint, an urgent queue and a normal queue. Submit
 * starts a hint, queues it or drops it. Advance promotes the next queued hint, urgent first,
 * through SetCurrent, which starts the hint and posts the started and finished events. When a hint
 * of this dispatcher starts, OnHintStarted ends any running cooldown and begins a new one. Update
 * counts the cooldown down and advances when the current hint has finished.
 */
#include "game/hints/CHintDispatcher.h"

#include "game/hints/CHint.h"
#include "game/hints/CHintSystem.h"
#include "game/hints/HintDesc.h"
#include "game/hints/HintSystemEvents.h"

#include <algorithm>
#include <cmath>

namespace
{
SystemEventHandlerEntry<CHintDispatcher> s_onStarted(HintEvents::HintStartedEvent::kKey,
                                                     &CHintDispatcher::OnHintStarted);
SystemEventHandlerEntry<CHintDispatcher> s_onFinished(HintEvents::HintFinishedEvent::kKey,
                                                      &CHintDispatcher::OnHintFinished);

bool Matches(const CHint* hint, const Hint::PhysicalDesc& desc)
{
    if (!hint)
        return false;
    // An empty prototype on either side matches any prototype. An empty name matches every hint;
    // otherwise the name must equal the hint's name or its alias.
    if (!desc.prototype.Empty() && !hint->GetPrototype().Empty() && desc.prototype != hint->GetPrototype())
        return false;
    return desc.name.Empty() || desc.name == hint->GetName() || desc.name == hint->GetAlias();
}

const CHintPtr* FindIn(const std::deque<CHintPtr>& queue, const Hint::PhysicalDesc& desc)
{
    for (const CHintPtr& hint : queue)
        if (Matches(hint.get(), desc))
            return &hint;
    return nullptr;
}
} // namespace

CHintDispatcher::CHintDispatcher(Name name) : CGenericSystemEventListenerHandler<CHintDispatcher>(0), m_name(name)
{
}

CHintDispatcher::~CHintDispatcher()
{
    m_current.reset();
    m_normalQueue.clear();
    m_urgentQueue.clear();
}

bool CHintDispatcher::RequestHint()
{
    if (m_cooling)
    {
        HintEvents::PostHintRefused(m_name);
        return false;
    }
    HintEvents::PostHintRequest(m_name);
    return true;
}

bool CHintDispatcher::IsTracked(const CHint* hint) const
{
    if (!hint)
        return false;
    const auto same = [hint](const CHintPtr& queued) { return queued.get() == hint; };
    return m_current.get() == hint || std::any_of(m_normalQueue.begin(), m_normalQueue.end(), same) ||
           std::any_of(m_urgentQueue.begin(), m_urgentQueue.end(), same);
}

int32_t CHintDispatcher::Classify(const CHintPtr& hint) const
{
    // Reports the outcome without changing any queue or the current hint.
    if (!hint || IsTracked(hint.get()))
        return kInvalid;
    if (hint->IsTerminator() || !m_current || m_current->IsFinished() || hint->IsBreaker())
        return kStarted;
    return hint->IsQueued() ? kQueued : kDropped;
}

int32_t CHintDispatcher::Submit(const CHintPtr& hint)
{
    if (!hint || IsTracked(hint.get()))
        return kInvalid;
    if (!m_current)
    {
        SetCurrent(hint);
        return kStarted;
    }
    // A terminator ends the current hint and takes its place immediately.
    if (hint->IsTerminator())
    {
        m_current->Terminate();
        SetCurrent(hint);
        return kStarted;
    }
    if (m_current->IsBlocker() && hint->IsBreaker())
    {
        m_current->Hide();
        // A breaker over a blocker hides the current hint and goes to the front of the urgent
        // queue, so it is the next hint to run.
        m_urgentQueue.push_front(hint);
        return kQueued;
    }
    return Enqueue(hint);
}

int32_t CHintDispatcher::Enqueue(const CHintPtr& hint)
{
    if (!hint->IsQueued())
        return kDropped;
    (hint->IsUrgent() ? m_urgentQueue : m_normalQueue).push_back(hint);
    return kQueued;
}

void CHintDispatcher::SetCurrent(const CHintPtr& hint)
{
    // The same hint is a no-op, so it is neither restarted nor reported finished.
    if (hint == m_current)
        return;
    if (m_current)
        HintEvents::PostHintFinished(m_current);
    m_current = hint;
    if (hint)
    {
        hint->SetDispatcher(m_name);
        hint->Start();
        HintEvents::PostHintStarted(hint);
    }
}

void CHintDispatcher::Advance()
{
    CHintPtr next;
    if (!m_urgentQueue.empty())
    {
        next = m_urgentQueue.front();
        m_urgentQueue.pop_front();
    }
    else if (!m_normalQueue.empty())
    {
        next = m_normalQueue.front();
        m_normalQueue.pop_front();
    }
    // With both queues empty, next is null: the old current hint is reported finished and the
    // dispatcher becomes idle.
    SetCurrent(next);
}

bool CHintDispatcher::Find(Hint::PhysicalDesc& desc) const
{
    // The outputs are cleared first, so a false result always leaves NotFound and a null hint.
    desc.location = Hint::Location::NotFound;
    desc.hint.reset();
    if (desc.dispatcher != m_name)
        return false;
    if (Matches(m_current.get(), desc))
    {
        desc.location = Hint::Location::Current;
        desc.hint = m_current;
        return true;
    }
    // With neither a prototype nor a name, only the current hint can match; the queues are not
    // searched.
    if (desc.prototype.Empty() && desc.name.Empty())
        return false;
    if (const CHintPtr* found = FindIn(m_normalQueue, desc))
    {
        desc.location = Hint::Location::NormalQueue;
        desc.hint = *found;
        return true;
    }
    if (const CHintPtr* found = FindIn(m_urgentQueue, desc))
    {
        desc.location = Hint::Location::UrgentQueue;
        desc.hint = *found;
        return true;
    }
    return false;
}

void CHintDispatcher::Update(float dt)
{
    if (m_cooldown > 0.0f)
    {
        // For example, 0.5 seconds left with frames of 0.3: the first frame leaves 0.2, and the
        // second reaches zero, posts ready and advances if nothing is current.
        if (dt < m_cooldown)
            m_cooldown -= dt;
        else
        {
            m_cooldown = 0.0f;
            if (m_cooling)
            {
                m_cooling = false;
                HintEvents::PostHintReady(m_name);
                if (!m_current)
                    Advance();
            }
        }
    }
    if (m_current && m_current->IsFinished())
        Advance();
}

void CHintDispatcher::StartCooldown(float seconds)
{
    // A NaN would never count down and every later request would be refused: it runs as the shortest cooldown.
    seconds = std::isnan(seconds) ? 0.001f : std::clamp(seconds, 0.001f, 3600.0f);
    // Only the change from idle posts the cooldown and accepted events. A restart during a
    // cooldown only sets the new time.
    const bool wasIdle = !m_cooling;
    m_cooling = true;
    m_cooldown = seconds;
    if (wasIdle)
    {
        HintEvents::PostHintCooldown(m_name, seconds);
        HintEvents::PostHintAccepted(m_name);
    }
}

void CHintDispatcher::Reset()
{
    m_cooldown = 0.0f;
    // Without an active cooldown, nothing is posted.
    if (!m_cooling)
        return;
    m_cooling = false;
    HintEvents::PostHintReady(m_name);
    if (!m_current)
        Advance();
}

void CHintDispatcher::Clear()
{
    m_normalQueue.clear();
    m_urgentQueue.clear();
    SetCurrent(nullptr);
}

bool CHintDispatcher::OnHintStarted(CHintPtr* hint, DummyEvent*)
{
    // Only hints that this dispatcher made current are handled.
    if (!hint || !*hint || (*hint)->GetDispatcher() != m_name)
        return false;
    // Kept alive through the handler: Reset may advance and release other hints.
    const CHintPtr started = *hint;
    Reset();
    float cooldown = started->GetCooldown();
    if (const CHintSystem* system = CHintSystem::InstancePointer())
        if (CHintSystemCallback* callback = system->GetCallback())
            cooldown = callback->GetCooldown(cooldown);
    StartCooldown(cooldown);
    return false;
}

bool CHintDispatcher::OnHintFinished(CHintPtr* hint, DummyEvent*)
{
    // A finished event for a hint that is queued rather than current does not advance.
    if (hint && *hint && (*hint)->GetDispatcher() == m_name && *hint == m_current)
        Advance();
    return false;
}
