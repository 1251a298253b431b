#pragma once

#include "core/CCustomEvent.h"
#include "core/CSystemEventHandler.h"
#include "core/CUpdateManager.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "game/interface/uiInterface.h"
#include "game/interface/uiInterfaceController.h"
#include "scene/CLocationManagerListener.h"

#include <array>
#include <cstdint>
#include <map>

/// Which of the seven standard panels are (or should be) active, always in this order.
struct uiInterfacePresence
{
    enum Slot : int32_t
    {
        MenuPanelHintbar = 0,
        MenuButton = 1,
        SmartphoneButton = 2,
        SmartphoneTaskImages = 3,
        Inventory = 4,
        HiddenObjectsPanel = 5,
        MinigamePanel = 6,
        Count = 7
    };

    std::array<bool, Count> flags{};

    /// The interface id of a slot.
    static Name IdOf(int32_t slot);
    /// The slot of an id, or -1 when it is not one of the seven.
    static int32_t SlotOf(Name id);
};

// The one place that changes which panels are on screen. Callers queue requests by interface id; each game tick
// the controller judges them against their panel's state and carries out at most one per panel, tracing every
// verdict on "ui.controller". A request drops the queued ones it contradicts, so a panel ends as last asked. It shows
// the scrim and the wait cursor while a location switch runs (the custom events 25:3 and 25:4), and when a location is
// about to be activated it queues the difference between the panels that location wants and those active. Made by
// uiManager after the panels; deleted by it. Main thread only.
class uiController : public Singleton<uiController, SingletonBehavior::DoNotSelfDestroy>,
                     public CGenericSystemEventListenerHandler<uiController>,
                     public CUpdateUnit,
                     public CLocationManagerListener
{
  public:
    /// Deletes the cursor dispatcher, leaves the update units and the location listeners, deletes the end-game
    /// guard, releases the interface controllers.
    ~uiController() override;
    /// Makes the end-game guard when missing, joins the location listeners and the update units, then makes the
    /// cursor dispatcher.
    void Initialize() override;

    // Queue a request (an empty id does nothing). A detach is preceded by a deactivate, an activate by an attach.
    void AttachInterface(Name id);
    void DetachInterface(Name id);
    void ActivateInterface(Name id);
    void DeactivateInterface(Name id);

    // At once, bypassing the queue; nothing for an id without a panel.
    void AttachInterfaceNow(Name id);
    void DetachInterfaceNow(Name id);
    void ActivateInterfaceNow(Name id);
    void DeactivateInterfaceNow(Name id);

    /// Detached for an id without a panel.
    uiInterfaceState GetInterfaceState(Name id) const;
    bool IsInterfaceAttached(Name id) const;
    bool IsInterfaceLocked(Name id) const;
    /// 1 Activating or Active, 0 Deactivating or Inactive, 2 Detached or no panel.
    int32_t GetInterfaceActivity(Name id) const;

    /// One game tick: every interface controller in the order of its id.
    void Update(float dt) override;
    /// The default cursor, then the panels the location wants against those active.
    void OnLocationActivating(const Name& location) override;

    /// The panels a location wants: none for a main-menu or credits location; otherwise the hint-bar panel and the
    /// menu button, the smartphone button and its task images as the location enables the smartphone, and the
    /// hidden-object panel, the mini-game panel or (for neither) the inventory.
    static uiInterfacePresence ComputeLocationPreset(Name location);

    const uiInterfacePresence& GetWanted() const
    {
        return m_wanted;
    }
    const uiInterfacePresence& GetCurrent() const
    {
        return m_current;
    }
    /// The requests of an id, or null when none was ever queued for it.
    const uiInterfaceController* FindController(Name id) const;

    // Handler-table members for the location switch events; neither marks the event handled.
    bool OnSwitchStarted(DummyEvent* header, DummyEvent* payload);
    bool OnSwitchFinished(DummyEvent* header, DummyEvent* payload);

  private:
    friend class Singleton<uiController, SingletonBehavior::DoNotSelfDestroy>;
    /// Registered with the event manager at order 0; queues a detach of each standard panel.
    uiController();

    void QueueRequest(uiInterfaceRequest::Kind kind, Name id);
    /// Drops the requests still queued that a new request of `kind` undoes (a detach the activate after it, and so
    /// on), each traced as rejected: the panel ends in the state asked for last, also when asked while a
    /// transition runs.
    void Supersede(uiInterfaceController& controller, uiInterfaceRequest::Kind kind);
    void Append(uiInterfaceController& controller, uiInterfaceRequest::Kind kind, Name id);
    uiInterfaceRequest::Verdict Evaluate(const uiInterfaceRequest& request) const;
    void Process(uiInterfaceController& controller);
    void Execute(const uiInterfaceRequest& request);
    /// Queues an activate for each wanted panel that is not current and a detach for each current one that is
    /// not wanted.
    void QueueDifference();

    uiInterfacePresence m_wanted;
    uiInterfacePresence m_current;
    std::map<Name, uiInterfaceControllerPtr> m_controllers;
    bool m_listening = false;
};
