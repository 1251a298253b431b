#pragma once

#include "core/CSystemEventHandler.h"
#include "gui/xguiMessages.h"
#include "gui/xguiWindowWidget.h"

#include <cstdint>

class uiGenericButton;
class xguiTextWidget;
class xguiPanel;

// The window that tells the player items are carried over (dialog "itemtransfer"): a title drawn twice (a stroke
// under the letters), a text, an OK button and the empty panel "items" in which the carried items are shown, over
// the picture "ui-itemtransfer-back", laid out on the 1024 x 768 interface. OK and Return end it with 1; Escape
// leaves it open. Created with `new` (the window manager owns it). Main thread only.
class uiItemTransferDialog : public xguiWindowWidget, public CGenericSystemEventHandler<uiItemTransferDialog>
{
  public:
    uiItemTransferDialog();
    ~uiItemTransferDialog() override;

    /// Shows the text (UTF-8; null empties it) as the body; true.
    bool SetTextChars(const char* text) override;

    uiGenericButton* GetOkButton() const
    {
        return m_okButton;
    }
    xguiTextWidget* GetBody() const
    {
        return m_body;
    }
    xguiTextWidget* GetTitle() const
    {
        return m_title;
    }
    xguiTextWidget* GetTitleStroke() const
    {
        return m_titleStroke;
    }
    /// The area for the carried items (found by name as "items").
    xguiPanel* GetItemsPanel() const
    {
        return m_items;
    }

    // Handler-table members.
    /// A click of OK ends the dialog with 1 and is answered true.
    bool OnClick(xguiMessageHeader* header, MouseButtonInputEvent* button);
    /// Return ends with 1; always answered false.
    bool OnKeyReleased(xguiMessageHeader* header, KeyInputEvent* key);

  private:
    uiGenericButton* m_okButton = nullptr; // children: owned by the widget tree
    xguiTextWidget* m_body = nullptr;
    xguiTextWidget* m_title = nullptr;
    xguiTextWidget* m_titleStroke = nullptr;
    xguiPanel* m_items = nullptr;
    int32_t m_okId = 0;
};
