/*
 * Plays queued effects on their effect components one at a time. Update first deletes effects
 * whose finished components have moved on. Then, when the started and finished counts agree, it
 * starts the lowest-ordered Queued entry. StartNext subscribes the player to the component, so the
 * component's OnEffectStarted and OnEffectFinished calls move the entry from Queued to Playing to
 * Finished. Those calls also keep the counters; only m_queuedCount ever falls.
 */
#include "effects/CEffectPlayerComponent.h"

#include "components/ComponentTypeId.h"
#include "core/CParamValue.h"
#include "effects/CEffect.h"
#include "effects/CEffectComponent.h"

#include <vector>

const ComponentTypeId& CEffectPlayerComponent::StaticType()
{
    return ComponentTypes::EffectPlayer();
}

CEffectPlayerComponent::~CEffectPlayerComponent()
{
    // Moved out of the member first, so a call back into this player while components stop finds
    // an empty queue.
    std::map<CEffect*, Entry> queue;
    queue.swap(m_queue);
    for (auto& [effect, entry] : queue)
    {
        // Unsubscribed before Stop, so a finish reported by Stop does not come back here.
        entry.component->RemoveListener(this);
        // A component already on another effect keeps running.
        if (entry.component->GetEffect() == effect)
            entry.component->Stop();
        delete effect;
    }
}

bool CEffectPlayerComponent::SetParams(const ParamMap& params)
{
    static const Name kAutoDetach("autodetach");
    GetTypedParam(params, kAutoDetach, m_autoDetach);
    return true;
}

void CEffectPlayerComponent::AddListener(IEffectComponentNotify* listener)
{
    m_listeners.AddListener(listener);
}

void CEffectPlayerComponent::RemoveListener(IEffectComponentNotify* listener)
{
    m_listeners.RemoveListener(listener);
}

bool CEffectPlayerComponent::Enqueue(CEffect* effect, const CComponentPtr& component)
{
    auto* effectComponent = dynamic_cast<CEffectComponent*>(component.get());
    if (!effect || !effectComponent || m_queue.count(effect) != 0)
        return false;
    // E.g. effects queued as A then B get orders 0 and 1, so A plays first whatever their pointer
    // order in the map.
    Entry entry;
    // Entries the player forgot count too, so that orders stay unique.
    entry.order = m_nextOrder++;
    entry.component = effectComponent;
    m_queue.emplace(effect, entry);
    ++m_queuedCount;
    return true;
}

void CEffectPlayerComponent::Update(float)
{
    DeleteReleasedEffects();
    if (!GetParent())
        return;
    // E.g. started 2 and finished 2 means nothing plays.
    const bool nothingPlays = m_startedCount == m_finishedCount;
    if (m_queuedCount == 0)
    {
        if (m_startedCount > 0 && nothingPlays && m_autoDetach)
        {
            // A reference to this player is held across Detach, which takes it from its parent.
            const CComponentPtr self = HoldSelf();
            Detach();
        }
        return;
    }
    if (nothingPlays)
        StartNext();
}

void CEffectPlayerComponent::StartNext()
{
    CEffect* next = nullptr;
    Entry* nextEntry = nullptr;
    for (auto& [effect, entry] : m_queue)
        if (entry.state == Queued && (!nextEntry || entry.order < nextEntry->order))
            next = effect, nextEntry = &entry;
    if (!nextEntry)
        return;
    const boost::intrusive_ptr<CEffectComponent> component = nextEntry->component;
    // Subscribed before Play, so the start the component reports reaches OnEffectStarted.
    component->AddListener(this);
    if (component->GetEffect() != next)
        component->Play(next);
    else
        OnEffectStarted(next); // already on it: nothing else would report the start
    component->Attach(GetParent());
}

void CEffectPlayerComponent::OnEffectStarted(CEffect* effect)
{
    auto it = m_queue.find(effect);
    if (it == m_queue.end() || it->second.state == Playing)
        return;
    if (it->second.state == Queued)
        --m_queuedCount;
    it->second.state = Playing;
    // m_startedCount never falls, so OnStarted goes out only for the first start.
    if (m_startedCount == 0)
        m_listeners.Notify([this](IEffectComponentNotify* listener) { listener->OnStarted(this); });
    ++m_startedCount;
}

void CEffectPlayerComponent::OnEffectFinished(CEffect* effect)
{
    auto it = m_queue.find(effect);
    if (it == m_queue.end())
        return;
    // Kept: a listener below may change the queue.
    const boost::intrusive_ptr<CEffectComponent> component = it->second.component;
    // A repeated finish changes no counter; an entry finished while still Queued leaves the queued
    // count without counting as started.
    if (it->second.state != Finished)
    {
        if (it->second.state == Queued)
            --m_queuedCount;
        it->second.state = Finished;
        ++m_finishedCount;
        // This depends only on the queued count, so another entry may still be playing.
        if (m_queuedCount == 0)
            m_listeners.Notify([this](IEffectComponentNotify* listener) { listener->OnStopped(this); });
    }
    component->RemoveListener(this);
}

void CEffectPlayerComponent::DeleteReleasedEffects()
{
    std::vector<CEffect*> released;
    // Collected first, since erasing inside this loop would invalidate its iterator.
    for (const auto& [effect, entry] : m_queue)
        if (entry.state == Finished && entry.component->GetEffect() != effect)
            released.push_back(effect);
    for (CEffect* effect : released)
    {
        m_queue.erase(effect);
        delete effect;
    }
}
