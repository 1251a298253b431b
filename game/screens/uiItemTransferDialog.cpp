/*
 * Builds the item-transfer window in its constructor and ends it on OK or Return. The constructor
 * places the window and its backdrop, then adds panels and text widgets through the DialogParts
 * helpers. It writes the same title string into the stroke widget and the letter widget so the
 * stroke lies under the same letters. The OK button's id is kept so OnClick can match the sender,
 * and OnKeyReleased ends the dialog without marking the key handled.
 */
#include "game/screens/uiItemTransferDialog.h"

#include "game/interface/DialogParts.h"
#include "game/interface/uiGenericButton.h"
#include "game/interface/uiLocalization.h"
#include "gui/xguiPanel.h"
#include "gui/xguiTextWidget.h"
#include "text/TextAlignment.h"

namespace
{
// Handler-table entries routing click and key-release messages to this dialog.
SystemEventHandlerEntry<uiItemTransferDialog> s_onClick(xguiWidgetClickMessage::kKey, &uiItemTransferDialog::OnClick);
SystemEventHandlerEntry<uiItemTransferDialog> s_onKeyReleased(xguiKeyReleasedMessage::kKey,
                                                              &uiItemTransferDialog::OnKeyReleased);

constexpr int32_t kReturn = 4;

xguiPanel* MakePanel(float x, float y, float width, float height)
{
    auto* panel = new xguiPanel();
    panel->SetSize(width, height);
    panel->SetPosition(x, y);
    return panel;
}
} // namespace

uiItemTransferDialog::uiItemTransferDialog()
{
    using namespace DialogParts;
    const int32_t centred = hgexFonts::kAlignCenter | hgexFonts::kAlignMiddle;
    PlaceWindow(this, 317.0f, 174.0f, 390.0f, 420.0f);
    AddBackdrop(this, "ui-itemtransfer-back");

    xguiPanel* bodyPanel = AddAt(this, MakePanel(40.0f, 110.0f, 310.0f, 70.0f), 2);
    // The body starts with the localized text; SetTextChars replaces it later.
    m_body = MakeText("font-ui-dialog", 0, 0, true);
    m_body->GetText().SetTextFromString(GetUIString(UIString::ItemTransferText));
    bodyPanel->AddChild(m_body);

    xguiPanel* titlePanel = AddAt(this, MakePanel(60.0f, 60.0f, 270.0f, 40.0f), 3);
    m_titleStroke = AddAt(titlePanel, MakeText("font-ui-itemtransfer-dialog-title-stroke", centred, centred, false), 4);
    m_title = AddAt(titlePanel, MakeText("font-ui-itemtransfer-dialog-title", centred, centred, false), 5);
    const std::string title = GetUIString(UIString::ItemTransferTitle);
    m_titleStroke->GetText().SetTextFromString(title);
    m_title->GetText().SetTextFromString(title);

    m_okButton = AddAt(this, new uiGenericButton(), 6);
    m_okButton->SetPosition(120.0f, 340.0f);
    m_okButton->SetCaptionText(GetUIString(UIString::OK));
    // The id is kept so OnClick can compare senders directly.
    m_okId = m_okButton->GetId();

    m_items = AddAt(this, MakePanel(35.0f, 220.0f, 320.0f, 80.0f), 7);
    // Named so other code can find the area by name.
    m_items->SetName(Name("items"));
}

uiItemTransferDialog::~uiItemTransferDialog() = default;

bool uiItemTransferDialog::SetTextChars(const char* text)
{
    // A null text becomes the empty string.
    m_body->GetText().SetText(text ? text : "");
    return true;
}

bool uiItemTransferDialog::OnClick(xguiMessageHeader* header, MouseButtonInputEvent*)
{
    // Clicks from any other widget pass on unhandled.
    if (!header || header->sender != m_okId)
        return false;
    EndModal(ResultOk);
    return true;
}

bool uiItemTransferDialog::OnKeyReleased(xguiMessageHeader*, KeyInputEvent* key)
{
    if (key && key->key == kReturn)
        EndModal(ResultOk);
    // False even after ending the dialog, so the release is not marked handled.
    return false;
}
