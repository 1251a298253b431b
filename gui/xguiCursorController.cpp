/*
 * Keeps the current cursor chosen from the override, stack and default names, follows the mouse
 * and decides whether the system pointer is shown. Every choice path ends in Activate, which
 * resolves a name through the cursor manager and hands the result to SetCursor. Every
 * pointer-visibility change ends in ApplySystemCursor, which also rereads the mouse position and
 * moves the cursor. Listener entries reapply this state when video, activation or input focus
 * comes back, and release the pointer when activation or focus is lost. The software-cursor flag
 * is read from settings in Initialize and written back in the destructor.
 */
#include "gui/xguiCursorController.h"

#include "core/CSettingsManager.h"
#include "core/Log.h"
#include "core/SettingsSection.h"
#include "devices/CInputDevice.h"
#include "devices/CInputDeviceManager.h"
#include "gui/xguiCursor.h"
#include "gui/xguiCursorManager.h"

#include <algorithm>

namespace
{

SystemEventHandlerEntry<xguiCursorController> s_onMove(SystemEventType::MouseMove, &xguiCursorController::OnMouseMove);
SystemEventHandlerEntry<xguiCursorController> s_onVideo(SystemEventType::VideoRestarted,
                                                        &xguiCursorController::OnReapply);
SystemEventHandlerEntry<xguiCursorController> s_onDeactivated(SystemEventType::AppDeactivated,
                                                              &xguiCursorController::OnRelease);
SystemEventHandlerEntry<xguiCursorController> s_onActivated(SystemEventType::AppActivated,
                                                            &xguiCursorController::OnReapply);
SystemEventHandlerEntry<xguiCursorController> s_onFocusGained(SystemEventType::InputFocusGained,
                                                              &xguiCursorController::OnReapply);
SystemEventHandlerEntry<xguiCursorController> s_onFocusLost(SystemEventType::InputFocusLost,
                                                            &xguiCursorController::OnRelease);

// The setting's section and key, and the two names WriteSetting stores; ReadSetting compares only
// against kSoftware.
const char* const kSection = "system";
const char* const kKey = "cursor";
const char* const kSoftware = "application";
const char* const kSystem = "system";

CMouseDevice* MouseDevice()
{
    CInputDeviceManager* devices = CInputDeviceManager::InstancePointer();
    // Null without a device manager, or when its mouse entry is not a CMouseDevice; every caller
    // then skips the device.
    return devices ? dynamic_cast<CMouseDevice*>(devices->GetDevice(CInputDevice::Mouse)) : nullptr;
}

} // namespace

xguiCursorController::xguiCursorController() : CGenericSystemEventListenerHandler<xguiCursorController>(kListenerOrder)
{
    // Runs before Initialize with the software cursor off and visible, so the system pointer
    // starts shown.
    ApplySystemCursor();
}

xguiCursorController::~xguiCursorController()
{
    // The setting comes from m_softwareCursor alone, so the names can be cleared after it.
    WriteSetting();
    m_defaultName = Name();
    m_overrideName = Name();
    m_names.clear();
    m_current = nullptr;
    // The listener base leaves the event chain.
}

void xguiCursorController::Initialize()
{
    ReadMousePosition();
    // ReadSetting goes through SetEnabled, which applies the pointer state only when the stored
    // flag differs.
    ReadSetting();
}

// --- Choosing the cursor ---

void xguiCursorController::PushCursor(Name name)
{
    // An empty name is not pushed, but Activate still runs.
    if (!name.Empty())
        m_names.push_back(name);
    Activate();
}

void xguiCursorController::PopCursor(Name name)
{
    if (!m_names.empty())
    {
        if (name.Empty())
            m_names.pop_back();
        else
        {
            // The reverse search finds the last occurrence, and std::next(...).base() gives the
            // forward iterator of that same element. Example: [a, b, a] popping a leaves [a, b].
            auto topmost = std::find(m_names.rbegin(), m_names.rend(), name);
            if (topmost == m_names.rend())
                m_names.clear();
            else
                m_names.erase(std::next(topmost).base());
        }
    }
    Activate();
}

template <class T> void xguiCursorController::Change(T& field, T value, void (xguiCursorController::*then)())
{
    if (value == field)
        return;
    // The field is stored before the follow-up runs, because Activate and ApplySystemCursor read
    // it.
    field = value;
    (this->*then)();
}

void xguiCursorController::SetDefaultCursor(Name name)
{
    Change(m_defaultName, name, &xguiCursorController::Activate);
}

void xguiCursorController::SetOverrideCursor(Name name)
{
    Change(m_overrideName, name, &xguiCursorController::Activate);
}

void xguiCursorController::Activate()
{
    // Example: with no override, stack [menu, wait] and default arrow, the choice is wait. With an
    // empty stack it is arrow.
    Name chosen = m_defaultName;
    if (!m_overrideName.Empty())
        chosen = m_overrideName;
    else if (!m_names.empty())
        chosen = m_names.back();
    ActivateByName(chosen);
}

void xguiCursorController::ActivateByName(Name name)
{
    xguiCursorManager* cursors = xguiCursorManager::InstancePointer();
    // Without a manager, or for a name it does not resolve, no cursor is current.
    SetCursor(cursors ? cursors->FindCursor(name) : nullptr);
}

void xguiCursorController::SetCursor(xguiCursor* cursor)
{
    if (cursor == m_current)
        return;
    // The old cursor is hidden before the switch. The new one is placed before Show, so it appears
    // at the mouse position.
    if (m_current)
        m_current->Hide();
    m_current = cursor;
    if (cursor)
    {
        PlaceCursor(cursor);
        cursor->Show();
        LogPrint(LOG_DEBUG, "xgui.cursor", "cursor '%s' shown", cursor->GetName().c_str());
    }
}

void xguiCursorController::ForgetCursors()
{
    m_names.clear();
    m_defaultName = Name();
    m_overrideName = Name();
    SetCursor(nullptr);
}

// --- Position and drawing ---

void xguiCursorController::PlaceCursor(xguiCursor* cursor) const
{
    EX::Transform world = cursor->GetWorldTransform();
    // Only the position is replaced; the node's world rotation and scale are kept.
    world.SetPosition(m_mouseX, m_mouseY);
    cursor->GetTransformNode()->SetWorldTransform(world);
}

void xguiCursorController::UpdatePosition()
{
    if (m_current)
        PlaceCursor(m_current);
}

void xguiCursorController::Render()
{
    // Drawn only when the software cursor is on, a cursor is current and the controller is
    // visible.
    if (m_softwareCursor != 0 && m_current && m_visible)
        m_current->Render();
}

void xguiCursorController::ReadMousePosition()
{
    // Reset first so a missing mouse device yields (0, 0) rather than a stale position.
    m_mouseX = 0.0f;
    m_mouseY = 0.0f;
    if (CMouseDevice* mouse = MouseDevice())
    {
        m_mouseX = static_cast<float>(mouse->current.x);
        m_mouseY = static_cast<float>(mouse->current.y);
    }
}

// --- The system pointer ---

void xguiCursorController::SetEnabled(bool softwareCursor)
{
    // The flag is an int, so the bool becomes 1 or 0 for the comparison in Change.
    Change(m_softwareCursor, softwareCursor ? 1 : 0, &xguiCursorController::ApplySystemCursor);
}

void xguiCursorController::SetVisible(bool visible)
{
    Change(m_visible, visible, &xguiCursorController::ApplySystemCursor);
}

void xguiCursorController::ApplySystemCursor()
{
    if (CMouseDevice* mouse = MouseDevice())
        mouse->ShowCursor(m_softwareCursor == 0 && m_visible);
    ReadMousePosition();
    UpdatePosition();
}

void xguiCursorController::Reapply()
{
    ApplySystemCursor();
    Activate();
}

void xguiCursorController::ReleaseToSystem()
{
    if (CMouseDevice* mouse = MouseDevice())
    {
        mouse->SetCapture(1);
        mouse->ShowCursor(true);
    }
}

// --- The setting ---

void xguiCursorController::ReadSetting()
{
    Settings::Section* section = CSettingsManager::Instance()->FindSection(Name(kSection), Settings::CURRENT);
    Name value;
    // A missing section, or a false answer from GetName, leaves the flag unchanged. Any name other
    // than kSoftware turns the software cursor off.
    if (!section || !section->GetName(Name(kKey), value))
        return;
    SetEnabled(value == Name(kSoftware));
}

void xguiCursorController::WriteSetting()
{
    Settings::Section* section = CSettingsManager::Instance()->ObtainSection(Name(kSection), Settings::APP);
    if (section)
        section->SetName(Name(kKey), Name(m_softwareCursor != 0 ? kSoftware : kSystem));
}

// --- Events ---

bool xguiCursorController::OnMouseMove(SystemEvent* event)
{
    const MouseMoveInputEvent move = MouseMoveInputEvent::From(*event);
    m_mouseX = static_cast<float>(move.x);
    m_mouseY = static_cast<float>(move.y);
    UpdatePosition();
    // Answers false: the controller only tracks the pointer and never claims the event.
    return false;
}

bool xguiCursorController::OnReapply(SystemEvent*)
{
    Reapply();
    return false;
}

bool xguiCursorController::OnRelease(SystemEvent*)
{
    ReleaseToSystem();
    return false;
}
