#pragma once

#include "core/CUpdateManager.h"
#include "core/ListenerContainer.h"
#include "core/Singleton.h"
#include "scene/CEffectManagerListener.h"

#include <cstddef>
#include <deque>
#include <vector>

class CEffect;

// Owns the effects handed to it and ticks each once per game update: an effect that reports finished is told to
// the listeners and removed (told again, then deleted) at the end of that tick. While it ticks, or while it tells
// its listeners of an addition or removal, every addition and removal is queued and carried out afterwards,
// additions first, so nobody sees the list change under a walk and no effect is deleted while it is being told.
// Created by the game application (it joins the update manager's units as it is made) and destroyed by it
// (DestroyInstance): it leaves the update manager and removes every effect it still holds, telling the listeners.
// Main thread only.
class CEffectManager : public Singleton<CEffectManager, SingletonBehavior::DoNotSelfDestroy>,
                       public ListenerContainer<CEffectManagerListener>,
                       public CUpdateUnit
{
  public:
    ~CEffectManager() override;
    /// Joins the update manager's units.
    void Initialize() override;

    /// Takes ownership. False for null; queued (true) while the manager is busy; otherwise DoAddEffect.
    bool AddEffect(CEffect* effect);
    /// False for null; queued (true) while the manager is busy; otherwise DoRemoveEffect.
    bool RemoveEffect(CEffect* effect);
    /// False for an effect already held. Otherwise a renderable effect's display part joins its layer, the effect
    /// is listed and the listeners hear OnEffectAdded.
    bool DoAddEffect(CEffect* effect);
    /// False for an effect not held (it is left alone). Otherwise a renderable effect leaves its layer, the
    /// effect is taken off the list, the listeners hear OnEffectRemoved and it is deleted.
    bool DoRemoveEffect(CEffect* effect);

    /// The tick: every held effect is updated by `dt` seconds in order and, when it then reports finished, told
    /// to the listeners (OnEffectFinished) and queued for removal; then the queues are carried out.
    void Update(float dt) override;

    /// Compares pointers only.
    bool IsManaged(const CEffect* effect) const;
    bool IsUpdating() const
    {
        return m_updating;
    }
    const std::vector<CEffect*>& GetEffects() const
    {
        return m_effects;
    }
    size_t GetPendingAdditionCount() const
    {
        return m_pendingAdditions.size();
    }
    size_t GetPendingRemovalCount() const
    {
        return m_pendingRemovals.size();
    }

  private:
    friend class Singleton<CEffectManager, SingletonBehavior::DoNotSelfDestroy>;
    CEffectManager() = default;

    // Marks the manager busy for its lifetime unless it already is; the outermost one carries out the queues.
    class BusyScope;

    /// Carries out the queues until both are empty; runs while the manager is busy.
    void FlushQueues();

    std::vector<CEffect*> m_effects; // owned
    std::deque<CEffect*> m_pendingAdditions;
    std::deque<CEffect*> m_pendingRemovals;
    bool m_updating = false;
};
