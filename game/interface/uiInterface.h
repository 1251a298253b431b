#pragma once

#include "core/LivenessFlag.h"
#include "resources/ResourceAccess.h"

#include <cstdint>

class xguiWidget;
class uiInterfaceTaskCallback;

/// Where a panel stands. Detached only after construction: detaching keeps the state a panel had.
enum class uiInterfaceState : int32_t
{
    Detached = 0,
    Activating = 1,
    Deactivating = 2,
    Active = 3,
    Inactive = 4
};

// An interface panel of the game's screens: a small state machine around one root widget, which is attached to
// the widget toolkit or not, and activated and deactivated through hooks the panel overrides. Panels are made and
// owned by uiManager; the interface controller decides when they are attached, detached, activated and
// deactivated.
//
// Who owns the root: the panel, always, and this class alone deletes it. The widget tree holds it while it is
// attached; when the panel goes first, its root is deleted with it wherever it hangs (a widget unlinks itself from
// its parent); when the tree goes first, it takes the attached root down with it, and from then on the panel has no
// root (GetRootWidget answers null, so nothing touches it and nothing deletes it twice). Panels hand their root over
// once, from their constructor (AdoptRoot), and never delete it themselves. Main thread only.
class uiInterface
{
  public:
    uiInterface() = default;
    /// Deletes the root widget unless the widget tree already took it down.
    virtual ~uiInterface();
    uiInterface(const uiInterface&) = delete;
    uiInterface& operator=(const uiInterface&) = delete;

    /// The panel's task callback (owned by the panel), or null: the task factories refuse a panel without one.
    virtual uiInterfaceTaskCallback* GetTaskCallback();
    /// The widget attached to the toolkit: the one the panel adopted, while it lives. Null for a panel without
    /// one, which is never attached nor activated, and once the widget tree took it down.
    xguiWidget* GetRootWidget() const;
    /// The widget transform tasks move; null in the base. Asked for only while the root lives.
    virtual xguiWidget* GetTransformWidget();

    /// False without a root widget. When not attached yet: attaches the root widget, then OnAttach; true also when
    /// already attached (nothing is repeated).
    bool Attach();
    /// When attached: OnDetach, then the root widget, when it still lives, leaves the toolkit; true. When not
    /// attached: false without a root widget, true otherwise. The state is kept, so a panel attached again starts
    /// from it.
    bool Detach();
    /// False without a root widget or when not attached. Detached or Inactive: Activate, true; Activating or
    /// Active: true; Deactivating: false.
    bool RequestActivate();
    /// The mirror image: Detached or Active: Deactivate, true; Deactivating or Inactive: true; Activating: false.
    bool RequestDeactivate();
    /// Nothing for Detached or the current state; otherwise the current state's leave hook, then the new state's
    /// enter hook.
    void SetState(uiInterfaceState state);

    uiInterfaceState GetState() const
    {
        return m_state;
    }
    bool IsAttached() const
    {
        return m_attached;
    }
    bool IsLocked() const
    {
        return m_locked;
    }
    /// Set by an interface task while it runs; the controller postpones every request for a locked panel.
    void SetLocked(bool locked)
    {
        m_locked = locked;
    }
    /// The facade through which the panel fetches its sprites and fonts by formatted names.
    hgeResourceManager& GetResources()
    {
        return m_resources;
    }

  protected:
    /// Makes `root` (new, not in any tree) the panel's root widget; once, from the panel's constructor.
    void AdoptRoot(xguiWidget* root);

    virtual void OnLeaveDetached();
    /// Through Activating to Active, running each hook on the way (also when already Active).
    virtual void Activate();
    /// Through Deactivating to Inactive, running each hook on the way (also when already Inactive).
    virtual void Deactivate();
    /// After the root widget was attached: the base moves to Inactive. Panels that listen to events register
    /// their listeners here after calling the base.
    virtual void OnAttach();
    /// Before the root widget is detached: panels unregister their listeners here.
    virtual void OnDetach();
    virtual void OnEnterActivating();
    virtual void OnLeaveActivating();
    virtual void OnEnterDeactivating();
    virtual void OnLeaveDeactivating();
    virtual void OnEnterActive();
    virtual void OnEnterInactive();

  private:
    void LeaveState();
    void EnterState(uiInterfaceState state);
    /// Leaves the current state and enters `state`, unless already there.
    void MoveTo(uiInterfaceState state);

    hgeResourceManager m_resources;
    xguiWidget* m_root = nullptr; // owned; see the class comment
    LivenessFlagPtr m_rootAlive;
    bool m_attached = false;
    uiInterfaceState m_state = uiInterfaceState::Detached;
    bool m_locked = false;
};
