#pragma once

#include "bindings/IHiddenObjectSupervisor.h"
#include "core/CSystemEventHandler.h"
#include "core/CUpdateManager.h"
#include "core/ListenerContainer.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "core/SystemEvent.h"
#include "game/hiddenobjects/CHiddenObjectManager.h"
#include "game/hiddenobjects/Fwd.h"
#include "game/hiddenobjects/HiddenObjectEvents.h"
#include "interactive/IHiddenObjectGlobalCallbacks.h"
#include "scene/CLocationManagerListener.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

// Asked about every object that a fresh search could choose; clearing `allow` keeps the object out.
class CHiddenObjectSupervisorListener
{
  public:
    virtual void CanSelectHiddenObject(Name itemName, bool& allow) = 0;

  protected:
    virtual ~CHiddenObjectSupervisorListener() = default;
};

/// The settings section "game/hiddenobject".
struct CHiddenObjectSettings
{
    float collectEffectTime = 1.0f;
    float collectHoldTime = 1.0f;
    std::string collectGlobalCallback;
    std::string completeGlobalCallback;
};

// Runs hidden-object play. Entering a location of mode "hiddenobject" that is not complete starts a search: the
// objects to find are drawn (or the saved selection resumed), activated, followed through the category-22 events,
// and the location is complete half a second after everything is found and gone (or as many objects were removed
// as were selected). Keeps one CHiddenObjectGameContext per active location, saved when the location is
// deactivated. Owns the hidden-object manager. A self-destroying singleton; main thread only.
//
// It counts objects, not names: a resumed search adds for every saved name still to find the objects that bear
// it, and for every found name the objects still present (now collected) or one when none is. Only the objects
// it activated itself count off the active objects when found.
class CHiddenObjectSupervisor : public Singleton<CHiddenObjectSupervisor, SingletonBehavior::SelfDestroy>,
                                public ListenerContainer<CHiddenObjectSupervisorListener>,
                                public CGenericSystemEventListenerHandler<CHiddenObjectSupervisor>,
                                public CLocationManagerListener,
                                public CUpdateUnit,
                                public CHiddenObjectManagerListener,
                                public IHiddenObjectSupervisor,
                                public IHiddenObjectGlobalCallbacks
{
  public:
    static constexpr uint32_t kSlots = 12;

    ~CHiddenObjectSupervisor() override;
    /// Joins the location listeners and reads "game/hiddenobject".
    void Initialize() override;

    /// Installs the supervisor behind HiddenObjectCollect, the scene events' global callbacks and the scripts'
    /// collect times (creating it on first use); Uninstall takes all three away again.
    static void Install();
    static void Uninstall();

    void Start();
    void Stop();
    void SelectObjects();
    void ActivateObjects();
    void Update(float dt) override;

    /// The stored context of the location, loaded and stored first when there is none; null for the empty name.
    CHiddenObjectGameContextPtr ObtainContext(Name location);
    /// The stored context or null.
    CHiddenObjectGameContextPtr FindContext(Name location) const;

    // IHiddenObjectSupervisor
    bool IsActive() const override
    {
        return m_running;
    }
    IHiddenObjectControllerPtr FindController(const CComponent* component) const override;

    // IHiddenObjectGlobalCallbacks
    const std::string& GetCompleteGlobalCallback() const override
    {
        return m_settings.completeGlobalCallback;
    }
    const std::string& GetCollectGlobalCallback() const override
    {
        return m_settings.collectGlobalCallback;
    }

    // Location listener
    void OnLocationActivating(const Name& location) override;
    void OnLocationActivationDone(const Name& location) override;
    void OnLocationDeactivating(const Name& location) override;
    void OnLocationDeactivated(const Name& location) override;

    // Manager listener
    void OnControllerAdded(CHiddenObjectControllerPtr controller) override;
    void OnControllerRemoved(CHiddenObjectControllerPtr controller) override;

    // Handler-table members (category 22); none marks the event handled.
    bool OnNothing(CHiddenObjectControllerPtr* controller, DummyEvent* payload);
    bool OnRemoved(CHiddenObjectControllerPtr* controller, HiddenObjectStatus* previous);
    bool OnSelected(CHiddenObjectControllerPtr* controller, DummyEvent* payload);
    bool OnCollected(CHiddenObjectControllerPtr* controller, DummyEvent* payload);
    bool OnComplete(DummyEvent* header, DummyEvent* payload);
    bool OnFoundClick(CHiddenObjectControllerPtr* controller, MouseButtonInputEvent* click);

    CHiddenObjectManager& GetManager()
    {
        return m_manager;
    }
    const CHiddenObjectSettings& GetSettings() const
    {
        return m_settings;
    }
    bool IsRunning() const
    {
        return m_running;
    }
    uint32_t GetNesting() const
    {
        return m_nesting;
    }
    int32_t GetActiveCount() const
    {
        return m_activeCount;
    }
    uint32_t GetActivationLimit() const
    {
        return m_activationLimit;
    }
    uint32_t GetSelectedCount() const
    {
        return m_selectedCount;
    }
    uint32_t GetFoundCount() const
    {
        return m_foundCount;
    }
    uint32_t GetGoneCount() const
    {
        return m_goneCount;
    }
    float GetCompleteTimer() const
    {
        return m_completeTimer;
    }
    int32_t GetGroupsToSelect() const
    {
        return m_groupsToSelect;
    }
    /// The location being played: the one activating last, until it is deactivated.
    Name GetCurrentLocation() const
    {
        return m_location;
    }

  private:
    friend class Singleton<CHiddenObjectSupervisor, SingletonBehavior::SelfDestroy>;
    CHiddenObjectSupervisor();

    void ReadSettings();
    void ResetCounts();
    /// The context of the current location, or null.
    CHiddenObjectGameContext* CurrentContext() const;
    /// Whether a hidden-object location's notice concerns a search: false when its context says it was complete.
    bool TakesPart(Name location) const;
    /// The path of the object's aggregate (of the hidden-object component itself without one).
    static Name ObjectPath(const CHiddenObjectController& controller);

    bool m_running = false;
    uint32_t m_nesting = 0;
    int32_t m_activeCount = 0;
    uint32_t m_activationLimit = kSlots;
    uint32_t m_selectedCount = 0;
    uint32_t m_foundCount = 0;
    uint32_t m_goneCount = 0;
    float m_completeTimer = 0.0f;
    std::map<Name, CHiddenObjectGameContextPtr> m_contexts;
    uint32_t m_addedCount = 0;
    uint32_t m_removedCount = 0;
    CHiddenObjectManager m_manager;
    int32_t m_groupsToSelect = -1;
    CHiddenObjectSettings m_settings;
    Name m_location;
    std::set<CHiddenObjectControllerPtr> m_activated; // made Active by ActivateObjects, not yet found
};
