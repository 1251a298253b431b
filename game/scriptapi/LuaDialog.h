#pragma once

#include "core/CSystemEventHandler.h"
#include "core/LivenessFlag.h"
#include "core/StringEdict.h"
#include "gui/xguiMessages.h"
#include "gui/xguiWindowManager.h"

#include <cstdint>
#include <string>

class xguiWindowWidget;

namespace LuaDialog
{

// A script's handle on a window of the dialog registry ("ScriptDialog"): it shows, hides and closes the window,
// sets its text, and reports the window's showing and hiding to OnShow and OnClose, which script classes override.
// The window belongs to the window manager: the dialog only refers to it and lets go of it when the manager
// removes it. While it has a window it listens to the GUI messages 42 and 43 (order 0, never marking them
// handled) and to the window manager. Main thread only.
class Dialog : public CGenericSystemEventListenerHandler<Dialog>,
               public xguiWindowManagerListener,
               public LivenessTracked
{
  public:
    static constexpr int32_t kListenerOrder = 0;

    /// Without a window.
    Dialog();
    /// With a new window of the registry's type `name` (none for an empty or unknown name).
    explicit Dialog(Name name);
    /// Lets go of the window (which stays) and of the listeners.
    ~Dialog() override;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    /// The window was shown (message 42 for the dialog's window).
    virtual void OnShow(bool modal);
    /// The window was hidden (message 43 for the dialog's window), with the window's modal result. `modal` tells
    /// whether it had been shown modally: closing clears the window's own flag before it hides.
    virtual void OnClose(bool modal, int32_t result);

    /// False without a window or when it is visible; otherwise shows it without the modal flag.
    bool Show();
    /// False without a window or when it is visible.
    bool ShowModal();
    /// False without a window, when it is hidden or shown modally.
    bool Hide();
    /// The window's own close (its close check decides); false without a window.
    bool Close();
    /// The window's text; false without a window.
    bool SetText(const std::string& text);
    /// The key's text in the string table `table`, or the key itself for the empty table name; false without a
    /// window, or when the table or the key is missing.
    bool SetLocalizedText(const std::string& key, const std::string& table);

    /// Nothing for the same window; otherwise takes the window (null lets go) and joins or leaves the listeners.
    void SetWindow(xguiWindowWidget* window);
    xguiWindowWidget* GetWindow() const
    {
        return m_window;
    }
    bool IsValid() const
    {
        return m_window != nullptr;
    }

    /// The dialog's window was removed: the dialog lets go of it.
    void OnWindowRemoved(xguiWindowWidget* window) override;

    // Handler-table members; never marked handled.
    bool OnWindowShown(xguiMessageHeader* header, xguiWindowInfo* info);
    bool OnWindowHidden(xguiMessageHeader* header, xguiWindowInfo* info);

  private:
    xguiWindowWidget* m_window = nullptr; // the window manager's
    bool m_managerListener = false;
    bool m_shownModal = false; // the window's last showing was modal
};

} // namespace LuaDialog
