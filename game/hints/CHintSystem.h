#pragma once

#include "core/CCustomEvent.h"
#include "core/CSystemEventHandler.h"
#include "core/CUpdateManager.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "game/hints/Fwd.h"
#include "game/hints/HintDesc.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

// The cooldown a dispatcher applies after a hint with a given cooldown starts (the game scales it).
class CHintSystemCallback
{
  public:
    /// Seconds.
    virtual float GetCooldown(float seconds) = 0;

  protected:
    virtual ~CHintSystemCallback() = default;
};

// The centre of the hint machinery: owns the dispatchers, answers a dispatcher's request for any hint by choosing
// a default prototype, turns show requests into live hints (prototype, hint, view, controller, spawner's consent),
// passes hide and terminate requests on, releases a finished hint's controller and ticks the dispatchers. Every
// request reaches it as a category-24 event. Its construction makes the prototype storage, the factories and the
// managers, its destruction deletes them. Main thread only.
class CHintSystem : public Singleton<CHintSystem, SingletonBehavior::DoNotSelfDestroy>,
                    public CGenericSystemEventListenerHandler<CHintSystem>,
                    public CUpdateUnit
{
  public:
    ~CHintSystem() override;
    /// Registers the spawner "default" and makes it.
    void Initialize() override;

    /// False for null, an unnamed dispatcher, a name in use or a dispatcher already added.
    bool AddDispatcher(const CHintDispatcherPtr& dispatcher);
    /// False for null.
    bool RemoveDispatcher(const CHintDispatcherPtr& dispatcher);
    /// Null for the empty or an unknown name.
    CHintDispatcherPtr FindDispatcher(Name name) const;
    const std::vector<CHintDispatcherPtr>& GetDispatchers() const
    {
        return m_dispatchers;
    }
    /// Asks the dispatcher the descriptor names; false (nothing found) without one.
    bool FindHint(Hint::PhysicalDesc& desc) const;

    /// Not owned; null: every hint's own cooldown is used.
    void SetCallback(CHintSystemCallback* callback)
    {
        m_callback = callback;
    }
    CHintSystemCallback* GetCallback() const
    {
        return m_callback;
    }

    /// How many hints of the prototype were spawned since the last reset.
    uint32_t GetUseCount(Name prototype) const;
    void ResetUseCounts();

    /// The least-used eligible default prototype of the dispatcher among `candidates`, ties broken at random;
    /// empty when none is eligible.
    Name ChooseDefaultPrototype(const std::set<Name>& candidates, Name dispatcher) const;
    /// Makes the hint the event names and hands it to its dispatcher; false, leaving nothing behind, when it
    /// cannot be made or the dispatcher would not take it.
    bool SpawnHint(const HintEvents::HintEvent& event);

    /// Ticks every dispatcher in the order they were added.
    void Update(float dt) override;

    // Handler-table members.
    bool OnHintRequest(Name* dispatcher, DummyEvent* payload);
    bool OnShowHint(HintEvents::HintEvent* event, DummyEvent* payload);
    bool OnHideHint(HintEvents::HintEvent* event, DummyEvent* payload);
    bool OnTerminateHint(HintEvents::HintEvent* event, DummyEvent* payload);
    bool OnHintFinished(CHintPtr* hint, DummyEvent* payload);

  private:
    friend class Singleton<CHintSystem, SingletonBehavior::DoNotSelfDestroy>;
    CHintSystem();

    /// The default keys of the scene's proto units, plain ones first, then custom ones.
    static std::set<Name> CollectSceneDefaults();

    std::vector<CHintDispatcherPtr> m_dispatchers;
    std::set<Name> m_dispatcherNames;
    CHintSystemCallback* m_callback = nullptr; // not owned
    std::map<Name, uint32_t> m_useCounts;
};
