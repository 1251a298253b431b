/*
 * Gives interface tasks a panel's state, lock and widget transform by forwarding each controller
 * call to the panel the callback was built for. The default callback holds one state controller
 * and one transform controller as members, both pointing at that panel, and hands out their
 * addresses whatever key is asked. The second and fourth controllers are null. The handed-out
 * addresses are valid only while the callback lives.
 */
#include "game/interface/uiInterfaceTaskCallback.h"

#include "gui/xguiWidget.h"

uiInterfaceState uiInterfaceDefaultStateController::GetState()
{
    return m_panel->GetState();
}

void uiInterfaceDefaultStateController::SetState(uiInterfaceState state)
{
    m_panel->SetState(state);
}

bool uiInterfaceDefaultStateController::IsLocked()
{
    return m_panel->IsLocked();
}

void uiInterfaceDefaultStateController::SetLocked(bool locked)
{
    m_panel->SetLocked(locked);
}

xguiWidget* uiInterfaceDefaultTransformController::FindWidget() const
{
    // The transform widget hangs under the root: once the widget tree took the root down, neither is there.
    if (!m_panel->GetRootWidget())
        return nullptr;
    if (xguiWidget* widget = m_panel->GetTransformWidget())
        return widget;
    return m_panel->GetRootWidget();
}

const EX::Transform& uiInterfaceDefaultTransformController::GetTransform()
{
    // A function-local static, so the returned reference stays valid after the call when no widget
    // exists; its value is the default-constructed transform.
    static const EX::Transform identity;
    if (xguiWidget* widget = FindWidget())
        return widget->GetTransform();
    return identity;
}

bool uiInterfaceDefaultTransformController::SetTransform(const EX::Transform& transform)
{
    xguiWidget* widget = FindWidget();
    if (!widget)
        return false;
    widget->SetTransform(transform);
    return true;
}

uiInterfaceDefaultTaskCallback::uiInterfaceDefaultTaskCallback(uiInterface* panel)
    : m_panel(panel), m_state(panel), m_transform(panel)
{
}

// The key is ignored: every key reaches the same member controller.
uiInterfaceStateController* uiInterfaceDefaultTaskCallback::GetStateController(int32_t)
{
    return &m_state;
}

uiInterfaceAbstractController* uiInterfaceDefaultTaskCallback::GetSecondController(int32_t)
{
    return nullptr;
}

uiInterfaceTransformController* uiInterfaceDefaultTaskCallback::GetTransformController(int32_t)
{
    return &m_transform;
}

uiInterfaceAbstractController* uiInterfaceDefaultTaskCallback::GetFourthController(int32_t)
{
    return nullptr;
}
