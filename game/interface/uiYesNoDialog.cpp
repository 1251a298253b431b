/*
 * Builds the yes/no question window from dialog parts and ends its modal run from button clicks or
 * released keys. The two handler entries route click messages to OnClick and key-release messages
 * to OnKeyReleased. The constructor stores the two buttons' ids so that OnClick can match a
 * message's sender. OnShow applies the enabled flags kept by the setters, so a flag set while the
 * dialog is open only takes effect the next time it is shown.
 */
#include "game/interface/uiYesNoDialog.h"

#include "game/interface/DialogParts.h"
#include "game/interface/uiGenericButton.h"
#include "game/interface/uiLocalization.h"
#include "gui/xguiPanel.h"
#include "gui/xguiTextWidget.h"
#include "text/TextAlignment.h"

namespace
{
SystemEventHandlerEntry<uiYesNoDialog> s_onClick(xguiWidgetClickMessage::kKey, &uiYesNoDialog::OnClick);
SystemEventHandlerEntry<uiYesNoDialog> s_onKeyReleased(xguiKeyReleasedMessage::kKey, &uiYesNoDialog::OnKeyReleased);

constexpr int32_t kEscape = 1;
constexpr int32_t kReturn = 4;
} // namespace

uiYesNoDialog::uiYesNoDialog()
{
    using namespace DialogParts;
    PlaceWindow(this, 321.0f, 243.0f, 382.0f, 282.0f);
    AddBackdrop(this, "ui-yesno-back");

    auto* panel = new xguiPanel();
    panel->GetMargins().Set(40.0f, 80.0f, 40.0f, 120.0f, true);
    panel->SetAlignment(AlignClient);
    AddAt(this, panel, 2);
    m_message = MakeText("font-ui-dialog", hgexFonts::kAlignCenter | hgexFonts::kAlignMiddle,
                         hgexFonts::kAlignCenter | hgexFonts::kAlignBottom, true);
    panel->AddChild(m_message);

    m_yesButton = AddAt(this, new uiGenericButton(), 3);
    m_yesButton->SetPosition(32.0f, 200.0f);
    m_yesButton->SetCaptionText(GetUIString(UIString::Yes));
    m_noButton = AddAt(this, new uiGenericButton(), 4);
    m_noButton->SetPosition(202.0f, 200.0f);
    m_noButton->SetCaptionText(GetUIString(UIString::No));
    // The ids are read once here, and OnClick compares senders only against these copies.
    m_yesId = m_yesButton->GetId();
    m_noId = m_noButton->GetId();
}

uiYesNoDialog::~uiYesNoDialog() = default;

bool uiYesNoDialog::SetTextChars(const char* text)
{
    // A null text clears the message instead of leaving the previous one in place.
    m_message->GetText().SetText(text ? text : "");
    return true;
}

void uiYesNoDialog::OnShow()
{
    // The base showing runs first, and the stored flags are then applied over whatever state the
    // buttons already had.
    xguiWindowWidget::OnShow();
    m_yesButton->SetEnabled(m_yesEnabled);
    m_noButton->SetEnabled(m_noEnabled);
}

bool uiYesNoDialog::OnClick(xguiMessageHeader* header, MouseButtonInputEvent*)
{
    if (!header)
        return false;
    if (header->sender == m_yesId)
    {
        EndModal(ResultYes);
        return true;
    }
    if (header->sender == m_noId)
    {
        EndModal(ResultNo);
        return true;
    }
    return false;
}

bool uiYesNoDialog::OnKeyReleased(xguiMessageHeader*, KeyInputEvent* key)
{
    if (!key)
        return false;
    if (key->key == kReturn)
        EndModal(ResultYes);
    else if (key->key == kEscape)
        EndModal(ResultCancel);
    return false;
}
