#pragma once

#include "core/CSystemEventHandler.h"
#include "game/profiles/Fwd.h"
#include "game/screens/uiProfileController.h"
#include "gui/xguiMessages.h"
#include "gui/xguiWidget.h"
#include "gui/xguiWindowWidget.h"

#include <array>
#include <cstdint>

class uiGenericButton;
class uiProfileListItem;
class xguiButtonWidget;
class xguiImageWidget;
class xguiTextFieldWidget;
class xguiTextWidget;

// The four rows of the profile dialog, one per possible profile, laid out top to bottom over the list's height.
class uiProfileList : public xguiWidget
{
  public:
    static constexpr size_t kRows = 4;

    /// Makes the four rows as its children.
    uiProfileList();
    ~uiProfileList() override;

    /// Sizes each row to the list's width and the row height, spacing them evenly over the list's height.
    void LayoutRows();
    virtual float RowHeight() const
    {
        return 45.0f;
    }
    uiProfileListItem* GetItem(size_t row) const
    {
        return row < kRows ? m_items[row] : nullptr;
    }

  protected:
    void OnResize() override;

  private:
    std::array<uiProfileListItem*, kRows> m_items{}; // children: owned by the widget tree
};

// One row of the profile list: the slot, the paper behind a profile's name, the name, and the delete button that
// shows while the pointer is over the row and straddles the row's right edge. A click on the row selects its
// profile; on an empty row it also starts typing a new name. Main thread only.
class uiProfileListItem : public xguiWidget,
                          public CGenericSystemEventHandler<uiProfileListItem>,
                          public uiProfileControllerListener
{
  public:
    /// The name every row has.
    static Name RowName();

    uiProfileListItem();
    ~uiProfileListItem() override;

    /// The row's profile (null: empty row); the label, its colour, the delete button and the paper follow.
    void SetProfile(const UserProfiles::ProfilePtr& profile);
    const UserProfiles::ProfilePtr& GetProfile() const
    {
        return m_profile;
    }
    void UpdateLabelColor();
    void UpdateDeleteButton();
    void UpdateLabelText();

    xguiImageWidget* GetPaper() const
    {
        return m_paper;
    }
    xguiButtonWidget* GetDeleteButton() const
    {
        return m_deleteButton;
    }
    xguiTextWidget* GetLabel() const
    {
        return m_label;
    }

    void OnSelectionChanged() override;

    // Handler-table members; none marks its message handled.
    bool OnPointerEnter(xguiMessageHeader* header, DummyEvent* payload);
    bool OnPointerLeave(xguiMessageHeader* header, DummyEvent* payload);
    bool OnClick(xguiMessageHeader* header, MouseButtonInputEvent* button);

  protected:
    /// The row's hit rectangle reaches over the inner half of the delete button, which sits on the right edge.
    void OnResize() override;

  private:
    /// True when the pointer is over the row or its delete button.
    bool IsPointerOver() const;
    void UpdatePaper();
    void HandlePointer(const xguiMessageHeader* header, bool leaving);

    xguiImageWidget* m_paper = nullptr; // children: owned by the widget tree
    xguiButtonWidget* m_deleteButton = nullptr;
    xguiTextWidget* m_label = nullptr;
    UserProfiles::ProfilePtr m_profile;
};

// The modal window in which the player picks a profile, types the name of a new one or deletes one: four rows, a
// name field with its hint, OK and Cancel. It is the profile controller's view: it asks the controller what is
// selected and what may be done, and calls it to select, create and delete. Closing only hides it; the controller
// makes it once and deletes it. Actions that do not fit the state do nothing. Main thread only.
class uiProfileDialog : public xguiWindowWidget,
                        public CGenericSystemEventHandler<uiProfileDialog>,
                        public uiProfileControllerListener
{
  public:
    /// Update ticks within which two clicks on one row are a double click.
    static constexpr uint32_t kDoubleClickTicks = 9;

    uiProfileDialog();
    ~uiProfileDialog() override;

    /// Create mode: the name field takes the focus, empty; nothing when a profile may not be made or already in it.
    void BeginCreate();
    void CancelCreate();
    /// The rows again, then the field and the buttons.
    void Reload();
    void ReloadList();
    /// The name field, its hint and the buttons after the state.
    void Refresh();
    /// The selected profile's name in a disabled field, or an empty field, enabled while a profile may be made.
    void SyncNameField();
    /// OK, Return: creates the typed profile in create mode; closes with 1 when a profile is chosen.
    void Confirm();
    /// Cancel, Escape: closes with 3 when a profile was active at opening and something can be chosen, or when there is
    /// nothing to choose and no profile can be made (the list could not be read): the game goes on without one.
    void Cancel();
    /// A double click on a row.
    void ConfirmRow();

    bool IsCreating() const
    {
        return m_creating;
    }
    uint32_t GetTick() const
    {
        return m_tick;
    }
    uiGenericButton* GetOkButton() const
    {
        return m_okButton;
    }
    uiGenericButton* GetCancelButton() const
    {
        return m_cancelButton;
    }
    xguiTextFieldWidget* GetNameField() const
    {
        return m_nameField;
    }
    xguiTextWidget* GetNameHint() const
    {
        return m_nameHint;
    }
    uiProfileList* GetList() const
    {
        return m_list;
    }

    void OnSelectionChanged() override;
    void OnProfileCreated() override;
    void OnDeleteRequested() override;
    void OnDeleteFinished() override;

    // Handler-table members; none marks its message handled.
    bool OnClick(xguiMessageHeader* header, MouseButtonInputEvent* button);
    bool OnKeyPress(xguiMessageHeader* header, KeyInputEvent* key);
    bool OnNameFocusGained(xguiMessageHeader* header, DummyEvent* payload);
    bool OnNameFocusLost(xguiMessageHeader* header, DummyEvent* payload);
    bool OnTextChanged(xguiMessageHeader* header, DummyEvent* payload);

  protected:
    /// Counts the ticks for double clicks.
    void OnUpdate(float dt) override;
    void OnShow() override;
    void OnHide() override;
    /// Closing only hides the dialog.
    bool CanClose(int32_t& action) override;

  private:
    /// No selection and no profile at all.
    bool NothingToChoose() const;
    /// Whether Cancel and Escape close the dialog.
    bool MayCancel() const;
    /// Create mode ends without a Refresh.
    void LeaveCreateMode();

    enum class HintText
    {
        None,
        EnterName,
        Limit,     ///< four profiles
        ListUnread ///< the list could not be read: no profile is made
    };

    /// The hint's text: what to type, or why the field takes no name.
    void SetHintText(HintText wanted);
    void DropNameFieldFocus();

    bool m_creating = false;
    HintText m_hintText = HintText::None;
    int32_t m_textChangeDepth = 0;
    uiGenericButton* m_okButton = nullptr; // children: owned by the widget tree
    uiGenericButton* m_cancelButton = nullptr;
    xguiTextFieldWidget* m_nameField = nullptr;
    xguiTextWidget* m_nameHint = nullptr;
    uiProfileList* m_list = nullptr;
    uint32_t m_tick = 0;
    uint32_t m_firstClickTick = 0;
    uint32_t m_secondClickTick = 0;
    int32_t m_lastClickedId = 0;
    int32_t m_clickCount = 0;
};
