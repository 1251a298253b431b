#pragma once

#include "gui/xguiWidget.h"

#include <cstdint>
#include <string>

// A top-level widget that comes and goes: the game's dialogs derive from it. A window is created with `new`,
// hidden, with ordering key 1000, and registers itself with the window manager, which owns it from then on. Shown,
// it hangs under the GUI controller's root widget; hidden, it is detached. Whoever destroys it first (the manager,
// the tree it hangs in, or code deleting it) leaves every list consistent: the destructor unregisters it, which
// closes a modal window first. Never hold a window by value or as a member.
//
// Shown modal, it is pushed on the manager's modal stack, and the GUI controller hit-tests and routes messages only
// inside the top modal window. Closing asks CanClose, takes the window off the stack and hides it; by default the
// window is then destroyed the next time a window is created. Main thread only.
class xguiWindowWidget : public xguiWidget
{
  public:
    static constexpr int32_t kWindowZOrder = 1000;

    /// What Close does after CanClose agreed: CloseHide only hides, CloseDestroy (the default) also queues the
    /// window for destruction; any other value neither.
    enum CloseAction : int32_t
    {
        CloseHide = 1,
        CloseDestroy = 2
    };
    /// The modal results the script interface names.
    enum ModalResult : int32_t
    {
        ResultNone = 0,
        ResultYes = 1,
        ResultOk = 1,
        ResultNo = 2,
        ResultCancel = 3
    };

    xguiWindowWidget();
    /// Unregisters the window (closing it first when it is modal), then the widget's destruction.
    ~xguiWindowWidget() override;

    /// False when already visible, whatever `modal` asks. Otherwise stores the modal flag (a modal window goes on
    /// top of the modal stack), sets visible and calls OnShow; true.
    bool Show(bool modal);
    /// Asks CanClose with CloseDestroy; false when it refuses (nothing changes). Otherwise clears the modal flag and
    /// leaves the modal stack, then acts on the close action; true.
    bool Close();
    /// Stores the result; a modal window with a result other than 0 is closed, and when the close is refused the
    /// result goes back to 0.
    void EndModal(int32_t result);

    /// Calls SetTextChars with the string's characters.
    virtual bool SetText(const std::string& text);
    /// Sets the window's message text; the base window has none and answers false.
    virtual bool SetTextChars(const char* text);

    bool IsModal() const
    {
        return m_modal;
    }
    int32_t GetModalResult() const
    {
        return m_modalResult;
    }

  protected:
    /// Moves the window under the root widget (when the controller exists) and posts message 42 with the window's
    /// info; a modal window's result is then reset to 0.
    void OnShow() override;
    /// Detaches the window and posts message 43; a window still modal shows itself again at once.
    void OnHide() override;
    /// Asked by Close with `action` = CloseDestroy, which the window may change. False refuses the close. The base
    /// answers true and leaves the action.
    virtual bool CanClose(int32_t& action);

  private:
    void PostWindowMessage(bool shown);

    bool m_modal = false;
    int32_t m_modalResult = ResultNone;
};
