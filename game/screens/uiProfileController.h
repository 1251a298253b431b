#pragma once

#include "core/CSystemEventHandler.h"
#include "core/ListenerContainer.h"
#include "core/Singleton.h"
#include "game/profiles/Fwd.h"
#include "gui/xguiMessages.h"

#include <cstdint>
#include <string>

class uiProfileDialog;

// What the profile dialog, its rows and the script module hear of the profile controller. Each operation is empty
// by default.
class uiProfileControllerListener
{
  public:
    virtual ~uiProfileControllerListener() = default;
    /// The selection was set (also to the value it had).
    virtual void OnSelectionChanged()
    {
    }
    /// A profile was made through the dialog; the new selection's notice follows.
    virtual void OnProfileCreated()
    {
    }
    /// The delete question is about to be shown.
    virtual void OnDeleteRequested()
    {
    }
    /// The delete question was answered, whatever the answer.
    virtual void OnDeleteFinished()
    {
    }
    /// The dialog closed and the profile manager has the choice; the profile list is saved next.
    virtual void OnClosed()
    {
    }
};

// The model behind the profile dialog: it opens the dialog (one opening at a time), keeps the profile selected in
// it, asks the delete question, and when the dialog closes hands the choice to the profile manager and saves the
// profile list. Requests that do not fit its state are ignored. It hears the window-hidden message only while the
// dialog is open. Made by the interface controller, deleted with it. Main thread only.
class uiProfileController : public Singleton<uiProfileController, SingletonBehavior::DoNotSelfDestroy>,
                            public ListenerContainer<uiProfileControllerListener>,
                            public CGenericSystemEventListenerHandler<uiProfileController>
{
  public:
    /// Deletes the dialog when it still lives and leaves the event chain.
    ~uiProfileController() override;

    /// Makes the dialog when there is none; when the dialog is not open yet, selects the active profile in it and
    /// shows it modal.
    void Invoke();
    /// Ends an opening: with `ok` the selection becomes the active profile (none selected deselects it), without
    /// it the active profile stays; then the listeners hear OnClosed and the profile list is saved.
    void Close(bool ok);

    /// The profile manager's active profile (null when none is).
    const UserProfiles::ProfilePtr& GetActiveProfile() const;
    bool HasSelection() const
    {
        return m_selected != nullptr;
    }
    const UserProfiles::ProfilePtr& GetSelectedProfile() const
    {
        return m_selected;
    }
    /// Fewer than four profiles, and the profile manager makes profiles (not while the list cannot be read).
    bool CanCreateProfile() const;
    /// CanCreateProfile() and a usable name no profile has.
    bool CanCreateProfile(const std::u16string& name) const;
    bool IsSelectedProfile(const UserProfiles::ProfilePtr& profile) const;
    /// Selects the profile (null: none), then OnSelectionChanged.
    void SetSelectedProfile(const UserProfiles::ProfilePtr& profile);
    /// The profile manager makes (or finds) the profile, which becomes the selection (none when it gave none);
    /// then OnProfileCreated and OnSelectionChanged.
    void CreateProfile(const std::u16string& name);
    /// The dialog enters create mode when a profile may be made.
    void BeginCreateProfile();
    /// Asks whether to delete the profile; nothing for null or while a question is open.
    void RequestDeleteProfile(const UserProfiles::ProfilePtr& profile);
    /// Applies the answer (yes deletes the profile), then OnDeleteFinished.
    void FinishDelete(bool yes);

    bool IsOpen() const
    {
        return m_isOpen;
    }
    bool IsConfirmPending() const
    {
        return m_confirmPending;
    }
    int32_t GetConfirmDialogId() const
    {
        return m_confirmDialogId;
    }
    /// The profile active when the dialog was opened; null when none was, or once it was deleted.
    const UserProfiles::ProfilePtr& GetActiveAtOpen() const
    {
        return m_activeAtOpen;
    }
    /// The dialog while it lives; null before the first Invoke.
    uiProfileDialog* GetDialog() const;

    // Handler-table member: the dialog's hiding closes the opening, the question's hiding applies its answer.
    bool OnWindowHidden(xguiMessageHeader* header, xguiWindowInfo* info);

  private:
    friend class Singleton<uiProfileController, SingletonBehavior::DoNotSelfDestroy>;
    uiProfileController();

    bool m_isOpen = false;
    bool m_confirmPending = false;
    int32_t m_confirmDialogId = 0;
    uiProfileDialog* m_dialog = nullptr; // owned; the window manager may have destroyed it first (see GetDialog)
    int32_t m_dialogId = 0;
    UserProfiles::ProfilePtr m_selected;
    UserProfiles::ProfilePtr m_pendingDelete;
    UserProfiles::ProfilePtr m_activeAtOpen;
};
