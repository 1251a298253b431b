// The profile controller and its dialog over the real profile manager in a user folder of the test's, driven
// through the widget toolkit's input: opening, selecting, creating, deleting, double clicks and the closing rules.
#include "MenusFixture.h"

#include "core/CSystemEventListener.h"
#include "game/interface/uiGenericButton.h"
#include "gui/xguiButtonWidget.h"
#include "gui/xguiController.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiMessages.h"
#include "gui/xguiTextFieldWidget.h"
#include "gui/xguiTextWidget.h"
#include "resources/FileFaults.h"

#include <cerrno>
#include <filesystem>
#include <utility>

using namespace MenusTest;

namespace
{

// Screen points of the dialog at (317, 174): the rows of 270 x 45 from (377, 314), their delete buttons centred on
// the rows' right edges, the name field, OK and Cancel.
constexpr int kRowX = 512;
int RowY(int row)
{
    return 336 + 45 * row;
}
constexpr int kDeleteX = 647 + 16;
constexpr int kFieldX = 504, kFieldY = 261;
constexpr int kOkX = 432, kCancelX = 590, kButtonY = 522;

// Writes what the controller tells it as "selection", "created", "delete requested", "delete finished", "closed",
// each prefixed by the listener's tag.
class RecordingListener : public uiProfileControllerListener
{
  public:
    RecordingListener(Log& log, const char* tag) : m_log(log), m_tag(tag)
    {
    }
    void OnSelectionChanged() override
    {
        Write("selection");
    }
    void OnProfileCreated() override
    {
        Write("created");
    }
    void OnDeleteRequested() override
    {
        Write("delete requested");
    }
    void OnDeleteFinished() override
    {
        Write("delete finished");
    }
    void OnClosed() override
    {
        Write("closed");
    }

  private:
    void Write(const char* what)
    {
        m_log.push_back(m_tag + " " + what);
    }
    Log& m_log;
    std::string m_tag;
};

class ProfileDialogTest : public MenusFixture
{
  protected:
    void SetUp() override
    {
        MenusFixture::SetUp();
        // The question window and the dialog's buttons take their texts from the interface strings.
        LoadStrings("ui-strings", "OK = \"OK\"\nCancel = \"Cancel\"\nConfirmDeleteProfile = \"Delete?\"\n"
                                  "ProfileEnterNameHint = \"Write a name\"\nProfileLimitHint = \"Four at most\"\n"
                                  "ProfileListNotReadHint = \"Cannot read the pages\"\n");
    }

    uiProfileDialog* Open()
    {
        Controller()->Invoke();
        Pump();
        uiProfileDialog* dialog = Controller()->GetDialog();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    uiProfileDialog* Dialog()
    {
        return Controller()->GetDialog();
    }
    uiProfileListItem* Row(int row)
    {
        return Dialog()->GetList()->GetItem(size_t(row));
    }
    bool IsOpen()
    {
        return Controller()->IsOpen();
    }
    /// The delete question's window, while it is shown.
    xguiWindowWidget* Question()
    {
        return dynamic_cast<xguiWindowWidget*>(xguiWidget::FindLiveWidget(Controller()->GetConfirmDialogId()));
    }
    /// Points at a row's delete button (the row shows it then) and clicks it.
    void ClickDelete(int row)
    {
        Move(kRowX, RowY(row));
        ClickWith(1, kDeleteX, RowY(row));
    }
    std::u16string FieldText()
    {
        return Dialog()->GetNameField()->GetText();
    }
    static std::u16string NameOf(const UserProfiles::ProfilePtr& profile)
    {
        return profile ? profile->GetName() : u"(none)";
    }
};

TEST_F(ProfileDialogTest, TheFirstStartOpensInCreateModeAndReturnCreatesTheProfile)
{
    EXPECT_FALSE(std::filesystem::exists(ListPath()));
    uiProfileDialog* dialog = Open();
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_TRUE(dialog->IsCreating());
    EXPECT_TRUE(dialog->GetNameField()->IsFocused());
    EXPECT_TRUE(dialog->GetNameField()->IsEnabled());
    EXPECT_EQ(FieldText(), u"");
    EXPECT_TRUE(dialog->GetNameHint()->IsVisible());
    EXPECT_FALSE(dialog->GetOkButton()->IsEnabled());
    EXPECT_FALSE(dialog->GetCancelButton()->IsEnabled());
    for (int row = 0; row < 4; ++row)
    {
        EXPECT_EQ(Row(row)->GetProfile(), nullptr);
        EXPECT_FALSE(Row(row)->GetPaper()->IsVisible());
    }

    PressKey(kEscape);
    PressKey(kReturn);
    EXPECT_TRUE(IsOpen()) << "the player must make a profile first";

    // At most ten characters; control characters are not taken.
    Type(u"Ærø\tWanderer-of-the-moor");
    EXPECT_EQ(FieldText(), u"ÆrøWandere");
    EXPECT_FALSE(dialog->GetNameHint()->IsVisible());
    EXPECT_TRUE(dialog->GetOkButton()->IsEnabled());

    PressKey(kReturn);
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(dialog->GetModalResult(), 1);
    EXPECT_EQ(NameOf(Profiles()->GetActiveProfile()), u"ÆrøWandere");
    EXPECT_TRUE(std::filesystem::exists(ListPath())) << "the list is saved at closing";
    EXPECT_EQ(xguiWidget::FindLiveWidget(dialog->GetId()), dialog) << "closing only hides the dialog";
}

TEST_F(ProfileDialogTest, ATakenOrEmptyNameKeepsOkDisabled)
{
    MakeProfiles({u"Tamsin"});
    uiProfileDialog* dialog = Open();
    EXPECT_FALSE(dialog->IsCreating()) << "with a profile there is something to choose";
    ClickWith(1, kRowX, RowY(2)); // an empty row: create mode
    ASSERT_TRUE(dialog->IsCreating());
    EXPECT_TRUE(dialog->GetNameField()->IsFocused());

    Type(u"tamsin");
    EXPECT_FALSE(dialog->GetOkButton()->IsEnabled()) << "names are compared ignoring case";
    PressKey(kReturn);
    EXPECT_TRUE(IsOpen());
    for (int i = 0; i < 6; ++i)
        PressKey(2); // Backspace
    EXPECT_EQ(FieldText(), u"");
    EXPECT_TRUE(dialog->GetNameHint()->IsVisible());
    Type(u"   ");
    EXPECT_FALSE(dialog->GetOkButton()->IsEnabled()) << "a name of blanks is empty";
    EXPECT_FALSE(Controller()->CanCreateProfile(u"") || Controller()->CanCreateProfile(u"TAMSIN"));
    EXPECT_TRUE(Controller()->CanCreateProfile(u"Odo"));

    // OK takes the focus from the field before its click: the typed name is still created.
    for (int i = 0; i < 3; ++i)
        PressKey(2);
    Type(u"Odo");
    ClickWith(1, kOkX, kButtonY);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(NameOf(Profiles()->GetActiveProfile()), u"Odo");
}

TEST_F(ProfileDialogTest, ClickingRowsSelectsAndADoubleClickConfirms)
{
    const auto made = MakeProfiles({u"Tamsin", u"Odo"});
    uiProfileDialog* dialog = Open();
    EXPECT_EQ(Controller()->GetSelectedProfile(), nullptr) << "no profile was active";
    EXPECT_EQ(Row(0)->GetLabel()->GetText().GetText(), u"Tamsin");
    EXPECT_TRUE(Row(1)->GetPaper()->IsVisible());
    EXPECT_FALSE(Row(2)->GetPaper()->IsVisible());

    // Clicks 9 ticks apart only select; two rows in quick succession are no double click.
    ClickWith(1, kRowX, RowY(0));
    Frames(9);
    ClickWith(1, kRowX, RowY(0));
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Controller()->GetSelectedProfile(), made[0]);
    EXPECT_EQ(FieldText(), u"Tamsin");
    EXPECT_FALSE(dialog->GetNameField()->IsEnabled());
    EXPECT_TRUE(dialog->GetOkButton()->IsEnabled());
    Frames(20);
    ClickWith(1, kRowX, RowY(0));
    Frames(2);
    ClickWith(1, kRowX, RowY(1));
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Controller()->GetSelectedProfile(), made[1]);
    Frames(20);

    // A click beside the rows ends the tracking; button-2 clicks select but make no double click.
    ClickWith(1, 330, 190);
    ClickWith(2, kRowX, RowY(0));
    ClickWith(2, kRowX, RowY(0));
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Controller()->GetSelectedProfile(), made[0]);

    // 8 ticks apart: the dialog closes with 1 and the profile becomes the active one.
    ClickWith(1, kRowX, RowY(0));
    Frames(8);
    ClickWith(1, kRowX, RowY(0));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(dialog->GetModalResult(), 1);
    EXPECT_EQ(Profiles()->GetActiveProfile(), made[0]);
}

TEST_F(ProfileDialogTest, TheDeleteButtonShowsOnlyUnderThePointerOverAProfile)
{
    MakeProfiles({u"Tamsin"});
    Open();
    xguiButtonWidget* button = Row(0)->GetDeleteButton();
    EXPECT_FALSE(button->IsVisible());
    Move(kRowX, RowY(0));
    EXPECT_TRUE(button->IsVisible());
    EXPECT_TRUE(button->IsEnabled());
    Move(kDeleteX + 8, RowY(0)); // the button's outer half, beyond the row's edge
    EXPECT_TRUE(button->IsVisible());
    Move(kRowX, RowY(1));
    EXPECT_FALSE(button->IsVisible());
    EXPECT_FALSE(Row(1)->GetDeleteButton()->IsVisible()) << "never on an empty row";
    Move(kDeleteX, RowY(1));
    EXPECT_FALSE(Row(1)->GetDeleteButton()->IsVisible());
    Move(200, 100); // the backdrop
    EXPECT_FALSE(button->IsVisible());
}

TEST_F(ProfileDialogTest, DeletingTheActiveProfileEmptiesTheFieldAndKeepsCancelOff)
{
    const auto made = MakeProfiles({u"Tamsin", u"Odo"});
    ASSERT_TRUE(Profiles()->SelectProfile(made[0]));
    Log heard;
    RecordingListener listener(heard, "L");
    Controller()->AddListener(&listener);
    uiProfileDialog* dialog = Open();
    EXPECT_EQ(Controller()->GetSelectedProfile(), made[0]) << "the active profile is selected at opening";
    EXPECT_TRUE(dialog->GetCancelButton()->IsEnabled());

    // A no (and escape) keeps the profile; a second request while the question is open is ignored.
    heard.clear();
    ClickDelete(0);
    ASSERT_NE(Question(), nullptr);
    const int32_t question = Controller()->GetConfirmDialogId();
    Controller()->RequestDeleteProfile(made[1]);
    EXPECT_EQ(Controller()->GetConfirmDialogId(), question);
    PressKey(kEscape);
    EXPECT_FALSE(Controller()->IsConfirmPending());
    EXPECT_EQ(Profiles()->GetProfiles().size(), 2u);
    EXPECT_EQ(heard, (Log{"L delete requested", "L delete finished"}));
    EXPECT_TRUE(IsOpen()) << "escape went to the question only";

    // Yes deletes it: the selection empties before the answer's notice.
    heard.clear();
    ClickDelete(0);
    PressKey(kReturn);
    EXPECT_EQ(heard, (Log{"L delete requested", "L selection", "L delete finished"}));
    EXPECT_EQ(Profiles()->GetProfiles().size(), 1u);
    EXPECT_EQ(Profiles()->GetActiveProfile(), nullptr);
    EXPECT_EQ(Controller()->GetActiveAtOpen(), nullptr);
    EXPECT_EQ(Controller()->GetSelectedProfile(), nullptr);
    EXPECT_EQ(FieldText(), u"");
    EXPECT_TRUE(dialog->GetNameField()->IsEnabled());
    EXPECT_FALSE(dialog->GetOkButton()->IsEnabled());
    EXPECT_EQ(Row(0)->GetProfile(), made[1]) << "the rows moved up";

    // A click into the empty field starts create mode; choosing a row ends it.
    ClickWith(1, kFieldX, kFieldY);
    EXPECT_TRUE(dialog->IsCreating());
    EXPECT_TRUE(dialog->GetNameHint()->IsVisible());

    // Cancel stays off until the dialog closes with OK.
    EXPECT_FALSE(dialog->GetCancelButton()->IsEnabled());
    ClickWith(1, kRowX, RowY(0));
    EXPECT_FALSE(dialog->IsCreating());
    EXPECT_FALSE(dialog->GetCancelButton()->IsEnabled());
    PressKey(kEscape);
    ClickWith(1, kCancelX, kButtonY);
    EXPECT_TRUE(IsOpen());
    ClickWith(1, kOkX, kButtonY);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Profiles()->GetActiveProfile(), made[1]);
    Controller()->RemoveListener(&listener);
}

// Counts the toolkit's focus messages and, past a bound, stops them before the widgets: a dialog that answers each
// focus message by moving the focus again would otherwise keep one pump delivering for ever.
class FocusMessageBreaker : public CSystemEventListener
{
  public:
    static constexpr int kBound = 200;
    FocusMessageBreaker() : CSystemEventListener(xguiController::kListenerOrder - 1)
    {
    }
    void OnSystemEvent(SystemEvent& event) override
    {
        const xguiMessageHeader* header = GetGuiMessageHeader(event);
        if (!header || (event.w0 != xguiMessageId::WidgetFocusGained && event.w0 != xguiMessageId::WidgetFocusLost))
            return;
        if (++count > kBound)
            event.SetHandled();
    }
    int count = 0;
};

TEST_F(ProfileDialogTest, FocusMovedTwiceBeforeTheMessagesArriveSettlesOnTheLastFocus)
{
    // Two clicks before the toolkit's messages are delivered (a slow frame): the focus messages that arrive then are
    // already out of date, and the dialog goes by where the focus is now.
    struct Case
    {
        const char* what;
        bool creatingFirst; ///< the field focused and in create mode before the clicks
        int firstX, firstY, secondX, secondY;
        bool creating; ///< create mode, and the field's focus, at the end
    };
    const Case cases[] = {
        {"into the field, then beside the rows", false, kFieldX, kFieldY, 330, 190, false},
        {"out of the field, then back into it", true, 330, 190, kFieldX, kFieldY, true},
    };
    MakeProfiles({u"Tamsin"});
    uiProfileDialog* dialog = Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.creatingFirst)
            ClickWith(1, kFieldX, kFieldY);
        else
            ClickWith(1, 330, 190);
        ASSERT_EQ(dialog->IsCreating(), c.creatingFirst);
        FocusMessageBreaker breaker;
        for (const auto& [x, y] : {std::pair{c.firstX, c.firstY}, std::pair{c.secondX, c.secondY}})
        {
            Mouse(SystemEventType::MouseMove, x, y);
            Mouse(SystemEventType::MouseButton, x, y, 1, true);
            Mouse(SystemEventType::MouseButton, x, y, 1, false);
        }
        Pump();
        EXPECT_LE(breaker.count, FocusMessageBreaker::kBound) << "the focus kept moving";
        EXPECT_EQ(dialog->IsCreating(), c.creating);
        EXPECT_EQ(dialog->GetNameField()->IsFocused(), c.creating);
        EXPECT_EQ(dialog->GetNameHint()->IsVisible(), c.creating);
        EXPECT_EQ(FieldText(), u"");
    }
}

// The empty name field never leaves the player guessing: with four profiles and none chosen it takes no name and says
// why; once the last profile is deleted it is ready for a new name, with the hint the first start shows.
TEST_F(ProfileDialogTest, TheEmptyFieldSaysWhyItTakesNoNameOrWhatToType)
{
    MakeProfiles({u"Tamsin", u"Odo", u"Mira", u"Cade"});
    uiProfileDialog* dialog = Open();
    ASSERT_EQ(Controller()->GetSelectedProfile(), nullptr) << "no profile was active";
    EXPECT_EQ(FieldText(), u"");
    EXPECT_TRUE(dialog->GetNameHint()->IsVisible());
    EXPECT_EQ(dialog->GetNameHint()->GetText().GetText(), u"Four at most");
    ClickWith(1, kFieldX, kFieldY);
    Type(u"Wren");
    EXPECT_FALSE(dialog->IsCreating());
    EXPECT_EQ(FieldText(), u"") << "the field takes no name it could not make";
    EXPECT_TRUE(dialog->GetNameHint()->IsVisible());

    // A chosen profile's name fills the field; without a choice the limit shows again.
    ClickWith(1, kRowX, RowY(1));
    EXPECT_EQ(FieldText(), u"Odo");
    EXPECT_FALSE(dialog->GetNameHint()->IsVisible());
    Controller()->SetSelectedProfile(nullptr);
    EXPECT_TRUE(dialog->GetNameHint()->IsVisible());

    // Room for one more: the field takes a name again, with the hint of what to do.
    ClickDelete(3);
    PressKey(kReturn);
    ASSERT_EQ(Profiles()->GetProfiles().size(), 3u);
    ClickWith(1, kFieldX, kFieldY);
    EXPECT_TRUE(dialog->IsCreating());
    EXPECT_EQ(dialog->GetNameHint()->GetText().GetText(), u"Write a name");
    EXPECT_TRUE(dialog->GetNameHint()->IsVisible());

    // Every profile deleted: the field is ready as on the first start.
    for (int left = 3; left > 0; --left)
    {
        ClickDelete(0);
        PressKey(kReturn);
    }
    ASSERT_TRUE(Profiles()->GetProfiles().empty());
    EXPECT_TRUE(dialog->IsCreating());
    EXPECT_TRUE(dialog->GetNameField()->IsFocused());
    EXPECT_TRUE(dialog->GetNameHint()->IsVisible());
    EXPECT_EQ(dialog->GetNameHint()->GetText().GetText(), u"Write a name");
    Type(u"Wren");
    PressKey(kReturn);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(NameOf(Profiles()->GetActiveProfile()), u"Wren");
}

// While the list cannot be read no profile can be made: the empty field takes no name and says why, and with nothing to
// choose the player may leave the dialog to play without a profile.
TEST_F(ProfileDialogTest, WhileTheListCannotBeReadTheFieldSaysSoAndThePlayerMayLeave)
{
    ASSERT_TRUE(Profiles()->Save());
    UserProfiles::ProfileManager::DestroyInstance();
    const std::string list = ListPath();
    FileSystem::SetFileReadHook([list](const std::string& path) { return path == list ? EACCES : 0; });
    const bool loaded = Profiles()->Load();
    FileSystem::SetFileReadHook(nullptr);
    ASSERT_FALSE(loaded);

    uiProfileDialog* dialog = Open();
    EXPECT_FALSE(dialog->IsCreating());
    EXPECT_FALSE(dialog->GetNameField()->IsEnabled());
    EXPECT_TRUE(dialog->GetNameHint()->IsVisible());
    EXPECT_EQ(dialog->GetNameHint()->GetText().GetText(), u"Cannot read the pages");
    ClickWith(1, kFieldX, kFieldY);
    Type(u"Wren");
    PressKey(kReturn);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(FieldText(), u"");
    EXPECT_FALSE(dialog->GetOkButton()->IsEnabled());
    EXPECT_TRUE(dialog->GetCancelButton()->IsEnabled());

    PressKey(kEscape);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Profiles()->GetActiveProfile(), nullptr);
    EXPECT_TRUE(Profiles()->GetProfiles().empty());
    EXPECT_FALSE(std::filesystem::exists(LowLevel::DataPath::Instance()->UserFolder + "1"));
}

TEST_F(ProfileDialogTest, ClosingAppliesOrKeepsTheChoiceAndAlwaysSavesTheList)
{
    const auto made = MakeProfiles({u"Tamsin", u"Odo"});
    ASSERT_TRUE(Profiles()->SelectProfile(made[0]));

    // Cancel keeps the active profile; the list is written anyway.
    uiProfileDialog* dialog = Open();
    ClickWith(1, kRowX, RowY(1));
    ClickWith(1, kCancelX, kButtonY);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(dialog->GetModalResult(), 3);
    EXPECT_EQ(Profiles()->GetActiveProfile(), made[0]);
    EXPECT_TRUE(std::filesystem::exists(ListPath()));

    // Invoke while open changes nothing: the selection stays as the player left it.
    std::filesystem::remove(ListPath());
    Open();
    ClickWith(1, kRowX, RowY(1));
    Controller()->Invoke();
    EXPECT_EQ(Controller()->GetSelectedProfile(), made[1]);

    // Closing with OK and nothing selected (a creation that gave no profile) deselects.
    Controller()->SetSelectedProfile(nullptr);
    Controller()->Close(true);
    EXPECT_EQ(Profiles()->GetActiveProfile(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(ListPath()));
    Controller()->Close(true);
    EXPECT_FALSE(IsOpen());
}

TEST_F(ProfileDialogTest, CreatingNotifiesEachListenerInTurnAndStopsAtFourProfiles)
{
    Log heard;
    RecordingListener first(heard, "A");
    RecordingListener second(heard, "B");
    Controller()->AddListener(&first);
    Controller()->AddListener(&second);
    Controller()->CreateProfile(u"Tamsin");
    EXPECT_EQ(heard, (Log{"A created", "B created", "A selection", "B selection"}));
    EXPECT_EQ(NameOf(Controller()->GetSelectedProfile()), u"Tamsin");
    Controller()->RemoveListener(&first);
    Controller()->RemoveListener(&second);

    MakeProfiles({u"Odo", u"Mira", u"Cade"});
    EXPECT_FALSE(Controller()->CanCreateProfile());
    EXPECT_FALSE(Controller()->CanCreateProfile(u"Wren"));
    uiProfileDialog* dialog = Open();
    for (int row = 0; row < 4; ++row)
        EXPECT_NE(Row(row)->GetProfile(), nullptr) << row;
    dialog->BeginCreate();
    EXPECT_FALSE(dialog->IsCreating());
    Controller()->CreateProfile(u"Wren");
    EXPECT_EQ(Controller()->GetSelectedProfile(), nullptr) << "a failed creation leaves nothing selected";
    EXPECT_EQ(Profiles()->GetProfiles().size(), 4u);
}

} // namespace
