#pragma once

#include "effects/IEffectAspect.h"
#include "effects/IEffectComponentNotify.h"
#include "effects/IEffectPlayerComponent.h"

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <map>

class CEffect;
class CEffectComponent;

// "effect.player": plays a queue of (effect, effect component) pairs on its entity, one at a time in the order they
// were queued: the next pair starts once every started one has finished, its component taking the effect and
// joining the player's parent. The player owns every effect it queued: it deletes one in its first update after
// the effect's component let go of it, and its destructor takes the effects still on their components off
// (stopping those components) and deletes every effect it still holds. Its listeners hear OnStarted once, when
// the first pair starts, and OnStopped whenever a finish leaves nothing queued. With "autodetach" (the default) it
// leaves its parent once everything it started has finished and nothing is queued. Main thread only.
class CEffectPlayerComponent : public IEffectPlayerAspect<CEffectPlayerComponent>,
                               public IEffectPlayerComponent,
                               public IEffectComponentNotify
{
  public:
    enum EntryState : int
    {
        Queued = 1,
        Playing = 2,
        Finished = 3
    };

    struct Entry
    {
        int order = 0;
        int state = Queued;
        boost::intrusive_ptr<CEffectComponent> component;
    };

    static const ComponentTypeId& StaticType();

    CEffectPlayerComponent() = default;
    ~CEffectPlayerComponent() override;

    /// "autodetach" (bool).
    bool SetParams(const ParamMap& params) override;
    void AddListener(IEffectComponentNotify* listener) override;
    void RemoveListener(IEffectComponentNotify* listener) override;

    /// Queues `effect` (owned by the player from now on) to play on `component`. False, with nothing taken, for a
    /// null effect, a component that is not an effect component, or an effect queued already.
    bool Enqueue(CEffect* effect, const CComponentPtr& component);

    /// Deletes the effects their components let go of; then, while the player has a parent, starts the next
    /// entry when nothing plays, or leaves the parent (with autodetach) when everything started has finished.
    void Update(float dt) override;

    void OnEffectStarted(CEffect* effect) override;
    void OnEffectFinished(CEffect* effect) override;

    bool GetAutoDetach() const
    {
        return m_autoDetach;
    }
    void SetAutoDetach(bool autoDetach)
    {
        m_autoDetach = autoDetach;
    }
    /// The entries whose effects the player still holds, by effect.
    const std::map<CEffect*, Entry>& GetQueue() const
    {
        return m_queue;
    }
    int GetQueuedCount() const
    {
        return m_queuedCount;
    }
    int GetStartedCount() const
    {
        return m_startedCount;
    }
    int GetFinishedCount() const
    {
        return m_finishedCount;
    }

  private:
    /// Deletes the effects of finished entries that their components no longer hold, and forgets the entries.
    void DeleteReleasedEffects();
    void StartNext();

    bool m_autoDetach = true;
    EffectComponentListeners m_listeners;
    std::map<CEffect*, Entry> m_queue; // the effects are owned
    int m_nextOrder = 0;
    int m_queuedCount = 0;
    int m_startedCount = 0;
    int m_finishedCount = 0;
};
