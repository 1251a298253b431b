/*
 * Guards leaving the game. Key releases reach OnKeyReleased through the handler table before the
 * toolkit sees them. TryEndGame checks the game's state and then either ends the game or opens a
 * yes/no dialog whose id it keeps. OnWindowHidden matches the hidden window against that id and
 * carries out a yes. Script denials are a counter that is reset when a location deactivates.
 */
#include "game/interface/uiEndGameHelper.h"

#include "game/interface/UIGameFlow.h"
#include "game/interface/uiController.h"
#include "game/interface/uiLocalization.h"
#include "game/interface/uiYesNoDialog.h"
#include "gui/xguiWindowManager.h"
#include "scene/CGameManagerListenerHub.h"

namespace
{
SystemEventHandlerEntry<uiEndGameHelper> s_onKeyReleased(xguiKeyReleasedMessage::kKey, &uiEndGameHelper::OnKeyReleased);
SystemEventHandlerEntry<uiEndGameHelper> s_onWindowHidden(xguiWindowHiddenMessage::kKey,
                                                          &uiEndGameHelper::OnWindowHidden);

constexpr int32_t kEscape = 1;
} // namespace

// The order passed to the base places this listener ahead of the widget toolkit.
uiEndGameHelper::uiEndGameHelper() : CGenericSystemEventListenerHandler<uiEndGameHelper>(kListenerOrder)
{
}

uiEndGameHelper::~uiEndGameHelper()
{
    if (m_listening)
        CGameManagerListenerHub::RemoveLocationListener(this);
}

void uiEndGameHelper::Initialize()
{
    m_listening = CGameManagerListenerHub::AddLocationListener(this);
}

void uiEndGameHelper::OnSystemEvent(SystemEvent& event)
{
    if (HandleEvent(event))
        event.SetHandled();
}

bool uiEndGameHelper::CanLeaveNow() const
{
    // During a location switch, or while a target location is pending, there is nothing stable to
    // leave.
    if (UIGameFlow::IsSwitching() || UIGameFlow::IsTargetLocationPending())
        return false;
    const xguiWindowManager* windows = xguiWindowManager::Current();
    // Any open modal window blocks, including a question this helper opened itself.
    if (windows && !windows->GetModalStack().empty())
        return false;
    // The full-screen smartphone is no modal window but covers the game like one, and it closes on Escape
    // itself; the guard sees the key first, so it must leave it alone while the phone is up.
    const uiController* controller = uiController::InstancePointer();
    if (controller && controller->IsInterfaceAttached(Name("smartphone")))
        return false;
    return UIGameFlow::HasCurrentLocation();
}

bool uiEndGameHelper::TryEndGame()
{
    // A non-zero m_dialogId means a question is open, so repeated Escapes never stack dialogs.
    if (m_dialogId != 0 || m_denyCount > 0 || !CanLeaveNow())
        return false;
    const Name location = UIGameFlow::GetCurrentLocationName();
    // Credits end at once, and true is still returned, so the key counts as handled.
    if (UIGameFlow::IsCreditsLocation(location))
        UIGameFlow::EndGame();
    else if (UIGameFlow::IsMainMenuLocation(location))
        Ask(UIString::ConfirmQuit, true);
    else
        Ask(UIString::ConfirmEndGame, false);
    return true;
}

void uiEndGameHelper::Ask(int32_t question, bool quitMode)
{
    auto* dialog = new uiYesNoDialog(); // the window manager owns it
    dialog->SetText(GetUIString(question));
    dialog->Show(true);
    // The id is matched in OnWindowHidden; m_quitMode chosen here decides later what a yes does.
    m_dialogId = dialog->GetId();
    m_quitMode = quitMode;
}

void uiEndGameHelper::DenyEndGame()
{
    // Denials count up. After two DenyEndGame calls and one AllowEndGame, leaving is still denied.
    ++m_denyCount;
}

void uiEndGameHelper::AllowEndGame()
{
    if (m_denyCount > 0)
        --m_denyCount;
}

void uiEndGameHelper::OnLocationDeactivated(const Name&)
{
    // All denials end here, whatever allows are still outstanding.
    m_denyCount = 0;
}

bool uiEndGameHelper::OnKeyReleased(xguiMessageHeader*, KeyInputEvent* key)
{
    if (!key || key->key != kEscape)
        return false;
    return TryEndGame();
}

bool uiEndGameHelper::OnWindowHidden(xguiMessageHeader*, xguiWindowInfo* info)
{
    // Other windows are ignored.
    if (!info || m_dialogId == 0 || info->windowId != m_dialogId)
        return false;
    // The id is cleared before acting, so a new question can be asked afterwards.
    m_dialogId = 0;
    // Only a modal result of 1 acts; any other result just closes the question.
    if (info->modalResult == 1)
    {
        if (m_quitMode)
            UIGameFlow::QuitGame();
        else
            UIGameFlow::EndGame();
    }
    // False, so other listeners also see the hidden window.
    return false;
}
