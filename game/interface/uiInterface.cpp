/*
 * Implements the panel base. Attach and Detach move the root between the toolkit and the panel.
 * RequestActivate and RequestDeactivate choose a transition from the current state, and every
 * transition goes through LeaveState and then EnterState, which call the per-state virtual hooks.
 * The root's liveness flag is checked on each access, so a root the tree destroyed reads as null.
 * The hooks are empty here.
 */
#include "game/interface/uiInterface.h"

#include "core/Log.h"
#include "gui/xguiManager.h"
#include "gui/xguiWidget.h"

uiInterface::~uiInterface()
{
    // A root already destroyed yields null, and deleting null does nothing.
    delete GetRootWidget();
}

void uiInterface::AdoptRoot(xguiWidget* root)
{
    m_root = root;
    // A null root gets an empty flag, so GetRootWidget answers null.
    m_rootAlive = root ? root->GetLivenessFlag() : LivenessFlagPtr();
}

uiInterfaceTaskCallback* uiInterface::GetTaskCallback()
{
    return nullptr;
}

xguiWidget* uiInterface::GetRootWidget() const
{
    // Both checks are needed: a missing flag means no root was adopted, and a dead flag means the
    // tree deleted it.
    return m_rootAlive && m_rootAlive->IsAlive() ? m_root : nullptr;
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
    // A second Attach repeats nothing, so OnAttach runs once per attachment.
    if (!m_attached)
    {
        // A widget the toolkit refuses stays the panel's: it must not count as attached.
        if (!xguiManager::Instance()->AttachWidget(root))
        {
            LogPrint(LOG_WARN, "ui.interface", "The toolkit refused a panel's root widget");
            return false;
        }
        m_attached = true;
        // On the first attach the base hook goes from Detached to Inactive: OnLeaveDetached, then
        // OnEnterInactive.
        OnAttach();
    }
    return true;
}

bool uiInterface::Detach()
{
    if (!m_attached)
        return GetRootWidget() != nullptr;
    // The hooks run also for a root the widget tree took down: they let go of what the panel listens to.
    OnDetach();
    m_attached = false;
    if (xguiWidget* root = GetRootWidget())
    {
        xguiManager* toolkit = xguiManager::InstancePointer();
        // When the toolkit is gone or refuses, the root is still unlinked from any parent.
        if (!(toolkit && toolkit->DetachWidget(root)) && root->GetParent())
            root->SetParent(nullptr);
    }
    return true;
}

bool uiInterface::RequestActivate()
{
    if (!GetRootWidget() || !m_attached)
        return false;
    switch (m_state)
    {
    case uiInterfaceState::Detached:
    case uiInterfaceState::Inactive:
        // From Inactive the hooks run as OnEnterActivating, OnLeaveActivating, OnEnterActive.
        Activate();
        return true;
    case uiInterfaceState::Activating:
    case uiInterfaceState::Active:
        return true;
    case uiInterfaceState::Deactivating:
        // Activation is refused in the middle of a deactivation.
        return false;
    }
    return false;
}

bool uiInterface::RequestDeactivate()
{
    if (!GetRootWidget() || !m_attached)
        return false;
    switch (m_state)
    {
    case uiInterfaceState::Detached:
    case uiInterfaceState::Active:
        Deactivate();
        return true;
    case uiInterfaceState::Deactivating:
    case uiInterfaceState::Inactive:
        return true;
    case uiInterfaceState::Activating:
        return false;
    }
    return false;
}

void uiInterface::SetState(uiInterfaceState state)
{
    // SetState can never return a panel to Detached.
    if (state == uiInterfaceState::Detached || state == m_state)
        return;
    LeaveState();
    EnterState(state);
}

void uiInterface::Activate()
{
    // When already Activating, its enter hook is not repeated; only the move to Active follows.
    if (m_state != uiInterfaceState::Activating)
    {
        LeaveState();
        EnterState(uiInterfaceState::Activating);
    }
    MoveTo(uiInterfaceState::Active);
}

void uiInterface::Deactivate()
{
    if (m_state != uiInterfaceState::Deactivating)
    {
        LeaveState();
        EnterState(uiInterfaceState::Deactivating);
    }
    MoveTo(uiInterfaceState::Inactive);
}

void uiInterface::OnAttach()
{
    MoveTo(uiInterfaceState::Inactive);
}

void uiInterface::MoveTo(uiInterfaceState state)
{
    // Staying in the same state runs no hooks.
    if (m_state == state)
        return;
    LeaveState();
    EnterState(state);
}

void uiInterface::LeaveState()
{
    switch (m_state)
    {
    case uiInterfaceState::Detached:
        OnLeaveDetached();
        break;
    case uiInterfaceState::Activating:
        OnLeaveActivating();
        break;
    case uiInterfaceState::Deactivating:
        OnLeaveDeactivating();
        break;
    // Active and Inactive have no leave hooks.
    case uiInterfaceState::Active:
    case uiInterfaceState::Inactive:
        break;
    }
}

void uiInterface::EnterState(uiInterfaceState state)
{
    // The state is set before the hook runs, so the hook sees the new state.
    m_state = state;
    switch (state)
    {
    case uiInterfaceState::Activating:
        OnEnterActivating();
        break;
    case uiInterfaceState::Deactivating:
        OnEnterDeactivating();
        break;
    case uiInterfaceState::Active:
        OnEnterActive();
        break;
    case uiInterfaceState::Inactive:
        OnEnterInactive();
        break;
    case uiInterfaceState::Detached:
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
