#pragma once

#include "core/CSystemEventHandler.h"
#include "gui/xguiMessages.h"
#include "gui/xguiWindowWidget.h"

#include <cstdint>
#include <string>

class uiGenericButton;
class xguiTextWidget;

// The game's question window (dialog "confirmation"): a message over the picture "ui-yesno-back" with a yes and a
// no button, laid out on the 1024 x 768 interface. Yes and Return end it with 1, no with 2, Escape with 3. Created
// with `new` (the window manager owns it) and shown with Show. Main thread only.
class uiYesNoDialog : public xguiWindowWidget, public CGenericSystemEventHandler<uiYesNoDialog>
{
  public:
    uiYesNoDialog();
    ~uiYesNoDialog() override;

    /// Shows the text (UTF-8; null empties it) as the message; true.
    bool SetTextChars(const char* text) override;

    /// Whether the button is enabled the next time the dialog is shown.
    void SetYesEnabled(bool enabled)
    {
        m_yesEnabled = enabled;
    }
    void SetNoEnabled(bool enabled)
    {
        m_noEnabled = enabled;
    }

    uiGenericButton* GetYesButton() const
    {
        return m_yesButton;
    }
    uiGenericButton* GetNoButton() const
    {
        return m_noButton;
    }
    xguiTextWidget* GetMessage() const
    {
        return m_message;
    }

    // Handler-table members.
    /// A click of yes (1) or no (2) ends the dialog and is answered true; any other sender is left alone.
    bool OnClick(xguiMessageHeader* header, MouseButtonInputEvent* button);
    /// Return ends with 1, Escape with 3; always answered false.
    bool OnKeyReleased(xguiMessageHeader* header, KeyInputEvent* key);

  protected:
    /// The window's showing, then the buttons take the wanted enabled flags.
    void OnShow() override;

  private:
    uiGenericButton* m_yesButton = nullptr; // children: owned by the widget tree
    uiGenericButton* m_noButton = nullptr;
    xguiTextWidget* m_message = nullptr;
    int32_t m_yesId = 0;
    int32_t m_noId = 0;
    bool m_yesEnabled = true;
    bool m_noEnabled = true;
};
