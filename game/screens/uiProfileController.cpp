/*
 * Drives one opening of the profile dialog at a time and carries its result to the profile
 * manager. Invoke makes the dialog when needed, registers for window-hidden messages and shows the
 * dialog with the active profile selected. The dialog's hiding comes back through OnWindowHidden
 * to Close, and the delete question's hiding goes to FinishDelete. Selection, creation and
 * deletion are broadcast to the listeners, which redraw the dialog and its rows.
 */
#include "game/screens/uiProfileController.h"

#include "core/Log.h"
#include "game/interface/uiLocalization.h"
#include "game/interface/uiYesNoDialog.h"
#include "game/profiles/UserProfilesProfileManager.h"
#include "game/screens/uiProfileDialog.h"

namespace
{
constexpr const char* kChannel = "ui.profiles";

// Delivered only between Register in Invoke and Unregister in Close or the destructor.
SystemEventHandlerEntry<uiProfileController> s_onWindowHidden(xguiWindowHiddenMessage::kKey,
                                                              &uiProfileController::OnWindowHidden);

UserProfiles::ProfileManager* Profiles()
{
    return UserProfiles::ProfileManager::Instance();
}

unsigned IdOf(const UserProfiles::ProfilePtr& profile)
{
    return profile ? profile->GetId() : 0u;
}
} // namespace

uiProfileController::uiProfileController() : CGenericSystemEventListenerHandler<uiProfileController>(false, 0)
{
}

uiProfileController::~uiProfileController()
{
    Unregister();
    // The dialog removes itself from the listeners as it goes.
    delete GetDialog();
    m_dialog = nullptr;
}

uiProfileDialog* uiProfileController::GetDialog() const
{
    // The pointer counts only while the live-widget lookup of the remembered id returns that same
    // pointer, so a dialog the window manager destroyed reads as none.
    if (!m_dialog || xguiWidget::FindLiveWidget(m_dialogId) != m_dialog)
        return nullptr;
    return m_dialog;
}

void uiProfileController::Invoke()
{
    if (!GetDialog())
    {
        m_dialog = new uiProfileDialog();
        m_dialogId = m_dialog->GetId();
    }
    // A second Invoke while open changes nothing, not even the selection.
    if (m_isOpen)
        return;
    Register();
    // Remembered for the dialog's MayCancel; selecting it notifies the listeners, so the rows show
    // it before the dialog appears.
    m_activeAtOpen = GetActiveProfile();
    SetSelectedProfile(m_activeAtOpen);
    m_dialog->Show(true);
    m_isOpen = true;
    LogPrint(LOG_DEBUG, kChannel, "profile dialog shown: %zu listed, profile [%u] active",
             Profiles()->GetProfiles().size(), IdOf(m_activeAtOpen));
}

void uiProfileController::Close(bool ok)
{
    // A Close without an opening, such as after a repeated hide message, does nothing.
    if (!m_isOpen)
        return;
    Unregister();
    if (ok)
    {
        // Only OK touches the manager: a null selection then deselects the active profile, while a
        // cancel keeps it as it was.
        if (m_selected)
            Profiles()->SelectProfile(m_selected);
        else
            Profiles()->DeselectProfile();
    }
    SetSelectedProfile(nullptr);
    m_isOpen = false;
    LogPrint(LOG_DEBUG, kChannel, "profile dialog closed (%s): profile [%u] active", ok ? "OK" : "cancelled",
             IdOf(GetActiveProfile()));
    NotifyListeners([](uiProfileControllerListener* listener) { listener->OnClosed(); });
    Profiles()->Save();
}

const UserProfiles::ProfilePtr& uiProfileController::GetActiveProfile() const
{
    return Profiles()->GetActiveProfile();
}

bool uiProfileController::CanCreateProfile() const
{
    return Profiles()->GetProfiles().size() < UserProfiles::ProfileManager::kMaxProfiles &&
           Profiles()->CanCreateProfiles();
}

bool uiProfileController::CanCreateProfile(const std::u16string& name) const
{
    return CanCreateProfile() && Profiles()->IsProfileNameFree(name);
}

bool uiProfileController::IsSelectedProfile(const UserProfiles::ProfilePtr& profile) const
{
    return m_selected && profile && m_selected == profile;
}

void uiProfileController::SetSelectedProfile(const UserProfiles::ProfilePtr& profile)
{
    m_selected = profile;
    NotifyListeners([](uiProfileControllerListener* listener) { listener->OnSelectionChanged(); });
}

void uiProfileController::CreateProfile(const std::u16string& name)
{
    // Assigned directly rather than through SetSelectedProfile, so the listeners hear of the
    // creation before the selection change.
    m_selected = Profiles()->CreateProfile(name);
    NotifyListeners([](uiProfileControllerListener* listener) { listener->OnProfileCreated(); });
    NotifyListeners([](uiProfileControllerListener* listener) { listener->OnSelectionChanged(); });
}

void uiProfileController::BeginCreateProfile()
{
    if (!CanCreateProfile())
        return;
    if (uiProfileDialog* dialog = GetDialog())
        dialog->BeginCreate();
}

void uiProfileController::RequestDeleteProfile(const UserProfiles::ProfilePtr& profile)
{
    if (!profile || m_confirmPending)
        return;
    // Sent before the question is shown, so the dialog leaves create mode first.
    NotifyListeners([](uiProfileControllerListener* listener) { listener->OnDeleteRequested(); });
    auto* question = new uiYesNoDialog(); // the window manager owns it and deletes it after it closed
    question->SetText(GetUIString(UIString::ConfirmDeleteProfile));
    question->Show(true);
    m_pendingDelete = profile;
    m_confirmDialogId = question->GetId();
    m_confirmPending = true;
    LogPrint(LOG_DEBUG, kChannel, "asks whether to delete profile [%u]", profile->GetId());
}

void uiProfileController::FinishDelete(bool yes)
{
    if (yes && m_pendingDelete)
    {
        // A local copy keeps the profile for the log line and the comparisons below after the
        // manager has removed it.
        const UserProfiles::ProfilePtr deleted = m_pendingDelete;
        Profiles()->RemoveProfile(deleted);
        LogPrint(LOG_DEBUG, kChannel, "profile [%u] deleted", deleted->GetId());
        // Cleared so the dialog's MayCancel no longer lets the player cancel back to a deleted
        // profile.
        if (m_activeAtOpen == deleted)
            m_activeAtOpen = nullptr;
        if (m_selected == deleted)
            SetSelectedProfile(nullptr);
        if (uiProfileDialog* dialog = GetDialog())
            dialog->Reload();
    }
    m_pendingDelete = nullptr;
    m_confirmDialogId = 0;
    m_confirmPending = false;
    NotifyListeners([](uiProfileControllerListener* listener) { listener->OnDeleteFinished(); });
}

bool uiProfileController::OnWindowHidden(xguiMessageHeader*, xguiWindowInfo* info)
{
    if (!info)
        return false;
    // The dialog's id is checked first; a window matching neither id is ignored, and returning
    // false leaves the message to other listeners.
    if (m_dialog && info->windowId == m_dialogId)
        Close(info->modalResult == xguiWindowWidget::ResultOk);
    else if (m_confirmPending && info->windowId == m_confirmDialogId)
        FinishDelete(info->modalResult == xguiWindowWidget::ResultYes);
    return false;
}
