/*
 * Builds the modal profile window: a list of fixed rows, each showing one profile or an empty
 * slot, a name field with a hint laid over it, and OK and Cancel buttons. The dialog and every row
 * listen to the controller. Selection changes, creations and finished deletions make the dialog
 * refill the rows from the profile manager's list and call Refresh. Refresh derives the field, the
 * hint and the buttons' state from the controller and from m_creating, the create mode. Clicks,
 * key releases, focus and text messages reach handlers through the handler table, each returning
 * false, and a row double click, timed in update ticks, confirms the selection.
 */
#include "game/screens/uiProfileDialog.h"

#include "core/Color.h"
#include "game/interface/DialogParts.h"
#include "game/interface/uiGenericButton.h"
#include "game/interface/uiLocalization.h"
#include "game/interface/uiPanelParts.h"
#include "game/profiles/UserProfilesProfile.h"
#include "game/profiles/UserProfilesProfileManager.h"
#include "gui/xguiButtonWidget.h"
#include "gui/xguiController.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiPanel.h"
#include "gui/xguiTextFieldWidget.h"
#include "gui/xguiTextWidget.h"
#include "render/CHitBody.h"
#include "render/CHitBodyCircleShape.h"
#include "render/CHitBodyRectShape.h"
#include "render/SpriteResource.h"
#include "text/FontResource.h"
#include "text/TextAlignment.h"

#include <algorithm>
#include <memory>

namespace
{
// Both the dialog and each row receive click messages; each acts only on senders it recognises.
SystemEventHandlerEntry<uiProfileDialog> s_onClick(xguiWidgetClickMessage::kKey, &uiProfileDialog::OnClick);
SystemEventHandlerEntry<uiProfileDialog> s_onKey(xguiKeyReleasedMessage::kKey, &uiProfileDialog::OnKeyPress);
SystemEventHandlerEntry<uiProfileDialog> s_onFocusGained(xguiWidgetFocusGainedMessage::kKey,
                                                         &uiProfileDialog::OnNameFocusGained);
SystemEventHandlerEntry<uiProfileDialog> s_onFocusLost(xguiWidgetFocusLostMessage::kKey,
                                                       &uiProfileDialog::OnNameFocusLost);
SystemEventHandlerEntry<uiProfileDialog> s_onTextChanged(xguiTextChangedMessage::kKey, &uiProfileDialog::OnTextChanged);

SystemEventHandlerEntry<uiProfileListItem> s_rowEnter(xguiWidgetMouseEnterMessage::kKey,
                                                      &uiProfileListItem::OnPointerEnter);
SystemEventHandlerEntry<uiProfileListItem> s_rowLeave(xguiWidgetMouseLeaveMessage::kKey,
                                                      &uiProfileListItem::OnPointerLeave);
SystemEventHandlerEntry<uiProfileListItem> s_rowClick(xguiWidgetClickMessage::kKey, &uiProfileListItem::OnClick);

constexpr int32_t kEscape = 1;
constexpr int32_t kReturn = 4;
constexpr float kDeleteButtonSize = 32.0f;
constexpr float kDeleteButtonRadius = 13.0f;
constexpr size_t kMaxNameLength = 10;

uiProfileController* Controller()
{
    return uiProfileController::Instance();
}

const std::vector<UserProfiles::ProfilePtr>& AllProfiles()
{
    return UserProfiles::ProfileManager::Instance()->GetProfiles();
}

void DropFocusOf(xguiWidget* widget)
{
    // Focus held by any other widget is left alone.
    if (widget && widget->IsFocused())
        if (xguiController* controller = xguiController::InstancePointer())
            controller->SetFocus(nullptr);
}

void ShowWidget(xguiWidget* widget, bool shown)
{
    if (widget->IsVisible() != shown)
        widget->SetVisible(shown);
}

void EnableWidget(xguiWidget* widget, bool enabled)
{
    if (widget->IsEnabled() != enabled)
        widget->SetEnabled(enabled);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// The list.

uiProfileList::uiProfileList()
{
    // The rows are made once; ReloadList only changes the profile each one shows.
    for (size_t row = 0; row < kRows; ++row)
    {
        m_items[row] = new uiProfileListItem();
        AddChild(m_items[row]);
    }
}

uiProfileList::~uiProfileList() = default;

void uiProfileList::OnResize()
{
    LayoutRows();
}

void uiProfileList::LayoutRows()
{
    const float height = RowHeight();
    // Rows spread evenly down the list: four rows of 40 in a height of 200 leave (200 - 160) / 3,
    // about 13.3, between them; rows taller than the list get no gap and run past its bottom.
    const float gap = std::max(0.0f, (GetHeight() - float(kRows) * height) / float(kRows - 1));
    float y = 0.0f;
    for (uiProfileListItem* item : m_items)
    {
        if (!item)
            continue;
        item->SetSize(GetWidth(), height);
        item->SetPosition(0.0f, y);
        // Each row then places its own label and delete button for the new size.
        item->LayoutChildren();
        y += height + gap;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// A row.

Name uiProfileListItem::RowName()
{
    // The dialog's OnClick recognises rows among the list's children by this name.
    static const Name name("ProfileListItem");
    return name;
}

uiProfileListItem::uiProfileListItem()
{
    SetName(RowName());
    // The slot filling is always shown; the paper above it only while the row holds a profile (see
    // UpdatePaper).
    AddChild(uiPanelParts::Filling("ui-profile-slot", 0));
    m_paper = uiPanelParts::Filling("ui-profile-paper", 1);
    AddChild(m_paper);

    m_label = new xguiTextWidget();
    xguiText& text = m_label->GetText();
    text.SetFont(Resources::GetFontX(ResourceName("font-ui-profile-label")));
    text.SetWordWrap(true);
    text.SetTextAlignment(hgexFonts::kAlignCenter | hgexFonts::kAlignMiddle);
    text.SetLineAlignment(hgexFonts::kAlignCenter | hgexFonts::kAlignMiddle);
    m_label->SetAutoHeight(false);
    m_label->SetAlignment(AlignClient);
    // The label sits at 2 above the paper, and the delete button at 3 above everything.
    m_label->SetZOrder(2);
    AddChild(m_label);

    m_deleteButton = new xguiButtonWidget();
    // The button takes clicks through a circle of radius 13 rather than through its 32-unit
    // square.
    auto circle = std::make_unique<CHitBodyCircleShape>();
    circle->SetRadius(kDeleteButtonRadius);
    auto body = std::make_unique<CHitBody>();
    body->SetShape(std::move(circle));
    m_deleteButton->SetHitBody(std::move(body));
    m_deleteButton->SetSize(kDeleteButtonSize, kDeleteButtonSize);
    m_deleteButton->GetSizeLimits().SetRanges(kDeleteButtonSize, kDeleteButtonSize, kDeleteButtonSize,
                                              kDeleteButtonSize, true);
    m_deleteButton->SetSprite(Resources::GetAnimation(ResourceName("ui-profile-delete")));
    // Pressed, pressed-hovered and disabled share frame 2.
    m_deleteButton->SetStateFrame(xguiButton::StateNormal, 0);
    m_deleteButton->SetStateFrame(xguiButton::StateHovered, 1);
    m_deleteButton->SetStateFrame(xguiButton::StatePressed, 2);
    m_deleteButton->SetStateFrame(xguiButton::StatePressedHovered, 2);
    m_deleteButton->SetStateFrame(xguiButton::StateDisabled, 2);
    m_deleteButton->SetZOrder(3);
    AddChild(m_deleteButton);

    // With no profile yet, the label is empty and the delete button and the paper are hidden.
    UpdateLabelColor();
    UpdateDeleteButton();
    UpdateLabelText();
    UpdatePaper();
    // Listening lets the label colour follow the controller's selection.
    Controller()->AddListener(this);
}

uiProfileListItem::~uiProfileListItem()
{
    // Only a controller that still exists is told.
    if (uiProfileController* controller = uiProfileController::InstancePointer())
        controller->RemoveListener(this);
}

void uiProfileListItem::SetProfile(const UserProfiles::ProfilePtr& profile)
{
    m_profile = profile;
    UpdateLabelColor();
    UpdateDeleteButton();
    UpdateLabelText();
    UpdatePaper();
}

bool uiProfileListItem::IsPointerOver() const
{
    return IsHovered() || m_deleteButton->IsHovered();
}

void uiProfileListItem::UpdateLabelColor()
{
    // An empty row is highlighted only under the pointer; a filled one also while it is selected.
    const bool highlighted = (m_profile && Controller()->IsSelectedProfile(m_profile)) || IsPointerOver();
    const Color colour = highlighted ? Color(0.42f, 0.192f, 0.078f, 1.0f) : Color(0.212f, 0.098f, 0.039f, 1.0f);
    m_label->GetText().SetColor(colour.ToARGB());
}

void uiProfileListItem::UpdateDeleteButton()
{
    const bool shown = m_profile && IsPointerOver();
    // Disabled as well as hidden, so the button takes no clicks while it is out of sight.
    EnableWidget(m_deleteButton, shown);
    ShowWidget(m_deleteButton, shown);
}

void uiProfileListItem::UpdateLabelText()
{
    if (m_profile)
        m_label->GetText().SetWideText(m_profile->GetName(), 0);
    else
        m_label->GetText().Clear();
}

void uiProfileListItem::UpdatePaper()
{
    ShowWidget(m_paper, m_profile != nullptr);
}

void uiProfileListItem::OnSelectionChanged()
{
    UpdateLabelColor();
}

void uiProfileListItem::OnResize()
{
    // The body is centred on the row; moved right by a quarter of the button, it also covers the button's inner
    // half, so the pointer travels from the row onto the button without leaving both.
    const float button = m_deleteButton ? m_deleteButton->GetWidth() : kDeleteButtonSize;
    // With a 200-wide row and the 32-unit button, the body is 216 wide and offset by 8.
    SetHitBody(uiPanelParts::RectBody(GetWidth() + button / 2.0f, GetHeight(), button / 4.0f));
    if (m_deleteButton)
        m_deleteButton->SetPosition(GetWidth(), (GetHeight() - m_deleteButton->GetHeight()) / 2.0f);
}

void uiProfileListItem::HandlePointer(const xguiMessageHeader* header, bool leaving)
{
    // Messages from other rows' widgets are ignored; only the row itself or one of its children
    // counts.
    if (!header || !FindChildById(header->sender))
        return;
    // A hidden delete button must not keep the focus.
    if (leaving)
        DropFocusOf(m_deleteButton);
    UpdateLabelColor();
    UpdateDeleteButton();
    UpdatePaper();
}

bool uiProfileListItem::OnPointerEnter(xguiMessageHeader* header, DummyEvent*)
{
    HandlePointer(header, false);
    return false;
}

bool uiProfileListItem::OnPointerLeave(xguiMessageHeader* header, DummyEvent*)
{
    HandlePointer(header, true);
    return false;
}

bool uiProfileListItem::OnClick(xguiMessageHeader* header, MouseButtonInputEvent*)
{
    if (!header)
        return false;
    // The delete button asks for deletion. A click on the row itself selects its profile; on an
    // empty row it selects none and starts create mode when a profile may be made.
    if (header->sender == m_deleteButton->GetId())
        Controller()->RequestDeleteProfile(m_profile);
    else if (header->sender == GetId())
    {
        // The profile is copied: selecting may reload the rows, this one among them.
        const UserProfiles::ProfilePtr profile = m_profile;
        Controller()->SetSelectedProfile(profile);
        if (!profile)
            Controller()->BeginCreateProfile();
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// The dialog.

uiProfileDialog::uiProfileDialog()
{
    using namespace DialogParts;
    PlaceWindow(this, 317.0f, 174.0f, 390.0f, 420.0f);
    AddBackdrop(this, "ui-profile-back");

    m_okButton = AddAt(this, new uiGenericButton(), 2);
    m_okButton->SetPosition(40.0f, 328.0f);
    m_okButton->SetCaptionText(GetUIString(UIString::OK));
    m_cancelButton = AddAt(this, new uiGenericButton(), 3);
    m_cancelButton->SetPosition(198.0f, 328.0f);
    m_cancelButton->SetCaptionText(GetUIString(UIString::Cancel));

    auto* nameArea = new xguiPanel();
    nameArea->SetSize(250.0f, 28.0f);
    nameArea->SetPosition(70.0f, 73.0f);
    AddAt(this, nameArea, 4);
    nameArea->AddChild(uiPanelParts::Filling("ui-profile-field", xguiWidget::kDefaultZOrder));

    m_nameField = new xguiTextFieldWidget();
    // Hit body, size and limits are all fixed at 235 by 28, inside the 250-wide area.
    m_nameField->SetHitBody(uiPanelParts::RectBody(235.0f, 28.0f, 0.0f));
    m_nameField->SetSize(235.0f, 28.0f);
    m_nameField->GetSizeLimits().SetRanges(235.0f, 235.0f, 28.0f, 28.0f, true);
    xguiText& fieldText = m_nameField->GetTextView();
    fieldText.SetFont(Resources::GetFontX(ResourceName("font-ui-profile-text")));
    fieldText.SetTextAlignment(hgexFonts::kAlignMiddle);
    fieldText.SetLineAlignment(hgexFonts::kAlignMiddle);
    m_nameField->SetMaxLength(kMaxNameLength);
    m_nameField->SetAlignment(AlignClient);
    nameArea->AddChild(m_nameField);

    m_nameHint = new xguiTextWidget();
    xguiText& hint = m_nameHint->GetText();
    // The hint's own, smaller face keeps the whole sentence inside the field; the name's face stands in for it.
    hgexBaseFont* hintFont = Resources::GetFontX(ResourceName("font-ui-profile-hint"));
    hint.SetFont(hintFont ? hintFont : fieldText.GetFont());
    hint.SetWordWrap(fieldText.GetWordWrap());
    hint.SetMultiline(fieldText.GetMultiline());
    hint.SetTextAlignment(fieldText.GetTextAlignment());
    hint.SetLineAlignment(fieldText.GetLineAlignment());
    Color hintColour = Color::FromARGB(hint.GetColor());
    // Half the alpha sets the hint apart from a typed name.
    hintColour.a = 0.5f;
    hint.SetColor(hintColour.ToARGB());
    SetHintText(HintText::EnterName);
    m_nameHint->SetAutoHeight(false);
    m_nameHint->SetAlignment(AlignClient);
    // The hint is a child of the field and fills it; Refresh shows it only over an empty field.
    AddAt(static_cast<xguiWidget*>(m_nameField), m_nameHint, 10);

    auto* listArea = new xguiPanel();
    listArea->GetMargins().Set(60.0f, 140.0f, 60.0f, 100.0f, true);
    listArea->SetAlignment(AlignClient);
    AddAt(this, listArea, 5);
    m_list = new uiProfileList();
    m_list->SetAlignment(AlignClient);
    listArea->AddChild(m_list);

    Controller()->AddListener(this);
}

uiProfileDialog::~uiProfileDialog()
{
    if (uiProfileController* controller = uiProfileController::InstancePointer())
        controller->RemoveListener(this);
    m_okButton = m_cancelButton = nullptr;
    m_nameField = nullptr;
    m_nameHint = nullptr;
    m_list = nullptr;
}

bool uiProfileDialog::NothingToChoose() const
{
    // True when the player has nothing to pick: no selection and no profile at all.
    return !Controller()->HasSelection() && AllProfiles().empty();
}

bool uiProfileDialog::MayCancel() const
{
    // With nothing to choose the player must make a profile first, unless none can be made.
    if (NothingToChoose())
        return !Controller()->CanCreateProfile();
    // Otherwise cancelling keeps the active profile, so it is allowed only when one was active at
    // opening; with none, the player must confirm a choice.
    return Controller()->GetActiveAtOpen() != nullptr;
}

void uiProfileDialog::DropNameFieldFocus()
{
    DropFocusOf(m_nameField);
}

void uiProfileDialog::LeaveCreateMode()
{
    // No Refresh here; the callers refresh after the other changes they make.
    m_creating = false;
    DropNameFieldFocus();
}

void uiProfileDialog::SetHintText(HintText wanted)
{
    // Asking for the same hint again leaves the text as it is.
    if (m_hintText == wanted)
        return;
    m_hintText = wanted;
    std::string text;
    switch (wanted)
    {
    case HintText::Limit:
        text = GetUIStringByKey("ProfileLimitHint");
        break;
    case HintText::ListUnread:
        text = GetUIStringByKey("ProfileListNotReadHint");
        break;
    // None shows the enter-name text as well.
    case HintText::None:
    case HintText::EnterName:
        text = GetUIString(UIString::ProfileEnterNameHint);
        break;
    }
    m_nameHint->GetText().SetTextFromString(text, hgexString::kUtf8);
}

void uiProfileDialog::Refresh()
{
    uiProfileController* controller = Controller();
    // A field that cannot take a name must not keep the focus.
    if (!controller->CanCreateProfile())
        DropNameFieldFocus();
    // Outside create mode the field mirrors the selection; in create mode the typed text is kept.
    if (!m_creating)
        SyncNameField();
    // The empty field says what to type, or, when it takes no name (four profiles or a list that could not be read,
    // none chosen), why.
    const bool refused = !m_creating && !controller->HasSelection() && !controller->CanCreateProfile();
    if (refused)
        SetHintText(UserProfiles::ProfileManager::Instance()->CanCreateProfiles() ? HintText::Limit
                                                                                  : HintText::ListUnread);
    else
        SetHintText(HintText::EnterName);
    ShowWidget(m_nameHint, (m_creating || refused) && m_nameField->GetText().empty());
    // In create mode OK needs a name that CanCreateProfile accepts; otherwise it needs a
    // selection.
    const bool ok = m_creating ? controller->CanCreateProfile(m_nameField->GetText()) : controller->HasSelection();
    EnableWidget(m_okButton, ok);
    EnableWidget(m_cancelButton, MayCancel());
}

void uiProfileDialog::SyncNameField()
{
    const UserProfiles::ProfilePtr& selected = Controller()->GetSelectedProfile();
    if (selected)
    {
        m_nameField->SetText(selected->GetName());
        // A chosen profile's name is shown but cannot be edited.
        EnableWidget(m_nameField, false);
    }
    else
    {
        // At four profiles no name could be made: the field takes none.
        m_nameField->SetText(std::u16string());
        EnableWidget(m_nameField, Controller()->CanCreateProfile());
    }
}

void uiProfileDialog::BeginCreate()
{
    // Entering twice does nothing, which also makes harmless the focus-gained message that the
    // focus change below posts.
    if (!Controller()->CanCreateProfile() || m_creating)
        return;
    m_creating = true;
    if (xguiController* controller = xguiController::InstancePointer())
        controller->SetFocus(m_nameField);
    // The field is emptied even when it showed the selected profile's name.
    m_nameField->SetText(std::u16string());
    Refresh();
}

void uiProfileDialog::CancelCreate()
{
    if (!m_creating)
        return;
    LeaveCreateMode();
    Refresh();
}

void uiProfileDialog::Reload()
{
    ReloadList();
    Refresh();
}

void uiProfileDialog::ReloadList()
{
    // Rows are laid out again before they are filled.
    m_list->LayoutRows();
    const std::vector<UserProfiles::ProfilePtr> profiles = AllProfiles();
    // Rows past the end of the list become empty slots; profiles past the last row are not shown.
    for (size_t row = 0; row < uiProfileList::kRows; ++row)
        m_list->GetItem(row)->SetProfile(row < profiles.size() ? profiles[row] : nullptr);
}

void uiProfileDialog::Confirm()
{
    uiProfileController* controller = Controller();
    if (m_creating)
    {
        // A refused name leaves the dialog open and in create mode.
        if (!controller->CanCreateProfile(m_nameField->GetText()))
            return;
        const std::u16string name = m_nameField->GetText();
        // The name is copied and create mode is left before the controller makes the profile, so
        // its notices find the dialog out of create mode and sync the field to the new selection.
        CancelCreate();
        controller->CreateProfile(name);
        Refresh();
    }
    else if (!controller->HasSelection())
        return;
    // The OK result reaches the controller's OnWindowHidden when the window hides, and Close then
    // hands the selection to the manager.
    EndModal(ResultOk);
}

void uiProfileDialog::Cancel()
{
    // Both the Cancel button and the escape key end up here.
    if (!MayCancel())
        return;
    CancelCreate();
    EndModal(ResultCancel);
}

void uiProfileDialog::ConfirmRow()
{
    // Create mode is left first, so Confirm goes by the selection and not by a typed name.
    CancelCreate();
    if (Controller()->HasSelection())
        Confirm();
}

void uiProfileDialog::OnSelectionChanged()
{
    if (m_creating)
        LeaveCreateMode();
    ReloadList();
    Refresh();
}

void uiProfileDialog::OnProfileCreated()
{
    OnSelectionChanged();
}

// The question takes over; a half-typed name is dropped.
void uiProfileDialog::OnDeleteRequested()
{
    if (m_creating)
        LeaveCreateMode();
}

void uiProfileDialog::OnDeleteFinished()
{
    ReloadList();
    Refresh();
    // The last profile gone, the field is ready for a new name as on the very first start.
    if (NothingToChoose())
        BeginCreate();
}

bool uiProfileDialog::OnClick(xguiMessageHeader* header, MouseButtonInputEvent* button)
{
    if (!header || !button)
        return false;
    const int32_t sender = header->sender;
    // OK and Cancel react to any mouse button; the row logic below only to button 1.
    if (sender == m_okButton->GetId())
        Confirm();
    else if (sender == m_cancelButton->GetId())
        Cancel();
    if (button->button != 1)
        return false;
    xguiWidget* clicked = m_list->FindChildById(sender);
    if (clicked && clicked->GetName() == uiProfileListItem::RowName())
    {
        // A click on another row starts the count again.
        if (m_lastClickedId != 0 && m_lastClickedId != sender)
            m_clickCount = 0;
        m_lastClickedId = sender;
        // The first and second clicks record the update tick: clicks at ticks 100 and 112 are 12
        // apart and count as a double click when kDoubleClickTicks is larger.
        if (m_clickCount == 0)
            m_firstClickTick = m_tick;
        else if (m_clickCount == 1)
            m_secondClickTick = m_tick;
        ++m_clickCount;
        if (m_clickCount != 2)
            return false;
        uint32_t elapsed = m_secondClickTick - m_firstClickTick;
        if (m_secondClickTick < m_firstClickTick)
            --elapsed;
        // The sender must really be a row, not merely carry the row's name.
        if (elapsed < kDoubleClickTicks && dynamic_cast<uiProfileListItem*>(clicked))
            ConfirmRow();
    }
    // After a second click, or a click on anything but a row, counting starts over, so a third
    // click counts as a new first one.
    m_lastClickedId = 0;
    m_clickCount = 0;
    return false;
}

bool uiProfileDialog::OnKeyPress(xguiMessageHeader*, KeyInputEvent* key)
{
    if (!key)
        return false;
    if (key->key == kReturn)
        Confirm();
    else if (key->key == kEscape)
        Cancel();
    return false;
}

// The focus messages arrive after the change they report, and the focus may have moved on meanwhile (two clicks
// in one slow frame): each goes by where the focus is now. Acting on an outdated one would move the focus back and
// post its own outdated message in turn, without end.
bool uiProfileDialog::OnNameFocusGained(xguiMessageHeader* header, DummyEvent*)
{
    if (header && header->sender == m_nameField->GetId() && m_nameField->IsFocused())
        BeginCreate();
    return false;
}

bool uiProfileDialog::OnNameFocusLost(xguiMessageHeader* header, DummyEvent*)
{
    // While the pointer is over OK or Cancel, losing the focus keeps create mode, so a click on OK
    // still confirms the typed name.
    if (header && header->sender == m_nameField->GetId() && !m_nameField->IsFocused() && !m_okButton->IsHovered() &&
        !m_cancelButton->IsHovered())
        CancelCreate();
    return false;
}

bool uiProfileDialog::OnTextChanged(xguiMessageHeader* header, DummyEvent*)
{
    // The depth counter keeps a text change made during Refresh from running Refresh again inside
    // it.
    if (header && header->sender == m_nameField->GetId() && m_creating && m_textChangeDepth == 0)
    {
        ++m_textChangeDepth;
        Refresh();
        --m_textChangeDepth;
    }
    return false;
}

void uiProfileDialog::OnUpdate(float dt)
{
    xguiWindowWidget::OnUpdate(dt);
    // Ticks count updates to time the row double click; OnShow resets them.
    ++m_tick;
}

void uiProfileDialog::OnShow()
{
    xguiWindowWidget::OnShow();
    // Each showing starts outside create mode with fresh rows; with nothing to choose, the field
    // at once waits for a first name.
    m_creating = false;
    ReloadList();
    Refresh();
    if (NothingToChoose())
        BeginCreate();
    m_tick = 0;
    m_firstClickTick = 0;
    m_secondClickTick = 0;
    m_lastClickedId = 0;
    m_clickCount = 0;
}

void uiProfileDialog::OnHide()
{
    xguiWindowWidget::OnHide();
    // A hidden dialog is never left in create mode.
    m_creating = false;
}

bool uiProfileDialog::CanClose(int32_t& action)
{
    // Closing asks for hiding, so Invoke can show the same dialog again while it lives.
    action = CloseHide;
    return true;
}
