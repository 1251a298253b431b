#pragma once

#include "components/IRushBlocker.h"
#include "core/CCustomEvent.h"
#include "core/CSystemEventHandler.h"
#include "core/CUpdateManager.h"
#include "core/ListenerContainer.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "game/hiddenobjects/Fwd.h"
#include "scene/CLocationManagerListener.h"
#include "scene/CSceneEventDispatcherListener.h"
#include "scene/OwnedSceneObjectPtr.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

class CSceneObject;
class CTriggerSceneObject;

// Told when a block starts and when it ends.
class CRushBlockerListener
{
  public:
    virtual void OnRushBlockStarted()
    {
    }
    virtual void OnRushBlockFinished()
    {
    }
    virtual ~CRushBlockerListener() = default;
};

// Throttles hasty clicking in the locations that allow it ("rush-block", by default the hidden-object ones): when
// "rush-clicks" misses fall within "rush-time" seconds, an invisible full-screen occluder takes every click for
// "block-time" seconds (settings section "game/rush"), and the listeners (the mist view) are told. A miss is a
// wrong click on a hidden object (22:8), a click that reaches no other active object (the catcher below them all),
// or a press on an occluding active object. Finding an object (22:5) forgets the misses. Created on first use and
// never deleted in a normal run. Main thread only.
class CRushBlocker : public Singleton<CRushBlocker, SingletonBehavior::DoNotSelfDestroy>,
                     public ListenerContainer<CRushBlockerListener>,
                     public CGenericSystemEventListenerHandler<CRushBlocker>,
                     public CUpdateUnit,
                     public CLocationManagerListener,
                     public CSceneEventDispatcherListener,
                     public IRushBlocker
{
  public:
    static constexpr size_t kCapacity = 16;
    /// Seconds of a monotonic clock.
    using Clock = std::function<float()>;

    ~CRushBlocker() override;
    /// Joins the location and scene-event listeners and applies "game/rush".
    void Initialize() override;

    /// Installs the blocker behind the active objects' occluder presses and the scripts' "RushBlocker.Reset".
    static void Install();
    static void Uninstall();

    /// Clamped to [0, 3600]; kept when within a float epsilon of the current value.
    void SetBlockTime(float seconds);
    /// Clamped to [0.5, 120]; a change forgets the misses.
    void SetRushTime(float seconds);
    /// Clamped to [2, 16]; a change forgets the misses.
    void SetRushClicks(uint32_t count);
    float GetBlockTime() const
    {
        return m_blockTime;
    }
    float GetRushTime() const
    {
        return m_rushTime;
    }
    uint32_t GetRushClicks() const
    {
        return m_rushClicks;
    }

    void ClearHistory();
    /// Records a miss at the clock's time, starting a block on a rush; nothing unless armed and not blocking.
    void RegisterClick() override;
    /// 0 to 1 over a running block; 0 without one or with a block time of 0.
    float GetBlockProgress() const;

    bool IsEnabled() const
    {
        return m_enabled;
    }
    bool IsBlocking() const
    {
        return m_blocking;
    }
    float GetRemaining() const
    {
        return m_remaining;
    }
    size_t GetHistorySize() const
    {
        return m_clickTimes.size();
    }
    CTriggerSceneObject* GetCatcher() const
    {
        return m_catcher.get();
    }
    CTriggerSceneObject* GetBlocker() const
    {
        return m_blocker.get();
    }
    /// Replaces the clock (the system timer's seconds by default); an empty clock restores the default.
    void SetClock(Clock clock);

    void Update(float dt) override;

    void OnLocationActivating(const Name& location) override;
    void OnLocationDeactivating(const Name& location) override;
    void OnObjectActivate(CSceneObject* object, int32_t x, int32_t y, int32_t button) override;

    // Handler-table members; neither marks the event handled.
    bool OnCollected(CHiddenObjectControllerPtr* header, DummyEvent* payload);
    bool OnWrongClick(DummyEvent* header, DummyEvent* payload);

  private:
    friend class Singleton<CRushBlocker, SingletonBehavior::DoNotSelfDestroy>;
    CRushBlocker();

    void ReadSettings();
    void StartBlock();
    void EndBlock();
    void Activate();
    void Deactivate();
    float Now() const;

    std::deque<float> m_clickTimes; // newest first, at most kCapacity
    bool m_enabled = false;
    bool m_blocking = false;
    float m_blockTime = 30.0f;
    float m_remaining = 0.0f;
    float m_rushTime = 5.0f;
    uint32_t m_rushClicks = 5;
    OwnedSceneObjectPtr<CTriggerSceneObject> m_catcher;
    OwnedSceneObjectPtr<CTriggerSceneObject> m_blocker;
    Clock m_clock;
};
