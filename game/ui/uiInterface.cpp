/*
 * Runs a panel's life cycle. Attach hands the root widget to the toolkit, and once the toolkit
 * accepts it, OnAttach puts the panel in Inactive. Requests then move the panel between Inactive
 * and Active through the Activating and Deactivating states. Each change calls the old state's
 * leave hook and then the new state's enter hook, and all of these hooks are empty here. The base
 * class has no root widget, so its Attach, Detach and requests all answer false.
 */
#include "game/ui/uiInterface.h"

#include "core/Log.h"
#include "gui/xguiManager.h"

uiInterfaceTaskCallback* uiInterface::GetTaskCallback()
{
    return nullptr;
}

xguiWidget* uiInterface::GetRootWidget()
{
    return nullptr;
}

xguiWidget* uiInterface::GetTransformWidget()
{
    return nullptr;
}

bool uiInterface::Attach()
{
    xguiWidget* root = GetRootWidget();
    if (!root)
        return false;
    // A second Attach while already attached answers true without calling the toolkit again.
    if (!m_attached)
    {
        // A widget the toolkit refuses stays the panel's: it must not count as attached.
        if (!xguiManager::Instance()->AttachWidget(root))
        {
            LogPrint(LOG_WARN, "ui.interface", "The toolkit refused a panel's root widget");
            return false;
        }
        m_attached = true;
        OnAttach();
    }
    return true;
}

bool uiInterface::Detach()
{
    xguiWidget* root = GetRootWidget();
    if (!root)
        return false;
    if (m_attached)
    {
        // OnDetach runs while the root is still in the toolkit, and the widget is only detached
        // when a toolkit instance still exists.
        OnDetach();
        if (xguiManager* toolkit = xguiManager::InstancePointer())
            toolkit->DetachWidget(root);
        m_attached = false;
    }
    return true;
}

bool uiInterface::RequestActivate()
{
    if (!GetRootWidget() || !m_attached)
        return false;
    // A panel that is already activating or active counts as a success, and a panel in the middle
    // of deactivating refuses.
    switch (m_state)
    {
    case Detached:
    case Inactive:
        Activate();
        return true;
    case Activating:
    case Active:
        return true;
    case Deactivating:
        return false;
    }
    return false;
}

bool uiInterface::RequestDeactivate()
{
    if (!GetRootWidget() || !m_attached)
        return false;
    // A panel that is already deactivating or inactive counts as a success, and a panel in the
    // middle of activating refuses.
    switch (m_state)
    {
    case Detached:
    case Active:
        Deactivate();
        return true;
    case Deactivating:
    case Inactive:
        return true;
    case Activating:
        return false;
    }
    return false;
}

void uiInterface::SetState(uiInterfaceState state)
{
    // Detached cannot be set this way, and setting the current state again calls no hooks.
    if (state == Detached || state == m_state)
        return;
    LeaveState();
    EnterState(state);
}

// Passes through Activating in the same call, so Activating's enter and leave hooks run before
// Active's enter hook; when already in Activating, it only finishes the move.
void uiInterface::Activate()
{
    if (m_state != Activating)
    {
        LeaveState();
        EnterState(Activating);
    }
    MoveTo(Active);
}

void uiInterface::Deactivate()
{
    if (m_state != Deactivating)
    {
        LeaveState();
        EnterState(Deactivating);
    }
    MoveTo(Inactive);
}

void uiInterface::OnAttach()
{
    MoveTo(Inactive);
}

// Unlike SetState, this accepts Detached.
void uiInterface::MoveTo(uiInterfaceState state)
{
    if (m_state == state)
        return;
    LeaveState();
    EnterState(state);
}

void uiInterface::LeaveState()
{
    // Only Detached and the two transitional states have leave hooks.
    switch (m_state)
    {
    case Detached:
        OnLeaveDetached();
        break;
    case Activating:
        OnLeaveActivating();
        break;
    case Deactivating:
        OnLeaveDeactivating();
        break;
    case Active:
    case Inactive:
        break;
    }
}

void uiInterface::EnterState(uiInterfaceState state)
{
    // The state is stored before the hook runs, so the hook sees the new state.
    m_state = state;
    switch (state)
    {
    case Activating:
        OnEnterActivating();
        break;
    case Deactivating:
        OnEnterDeactivating();
        break;
    case Active:
        OnEnterActive();
        break;
    case Inactive:
        OnEnterInactive();
        break;
    case Detached:
        break;
    }
}

void uiInterface::OnLeaveDetached()
{
}

void uiInterface::OnDetach()
{
}

void uiInterface::OnEnterActivating()
{
}

void uiInterface::OnLeaveActivating()
{
}

void uiInterface::OnEnterDeactivating()
{
}

void uiInterface::OnLeaveDeactivating()
{
}

void uiInterface::OnEnterActive()
{
}

void uiInterface::OnEnterInactive()
{
}
