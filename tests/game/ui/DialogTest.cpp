// The interface strings, the generic button and the two stock dialogs, driven through the widget toolkit's input.
#include "UiFixture.h"

#include "game/interface/uiGenericButton.h"
#include "game/interface/uiLocalization.h"
#include "game/interface/uiYesNoDialog.h"
#include "game/screens/uiItemTransferDialog.h"
#include "gui/xguiPanel.h"
#include "gui/xguiTextWidget.h"
#include "gui/xguiWindowManager.h"

using namespace UiTest;

namespace
{

constexpr int kEscape = 1;
constexpr int kReturn = 4;

class DialogTest : public UiTest::UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::UiTest::SetUp();
        resources.LoadTestStrings();
    }
    // A press and a release, then one Pump, so the toolkit has handled both keys before the caller
    // checks anything.
    void PressKey(int key)
    {
        Key(key, true);
        Key(key, false);
        Pump();
    }
    /// A left click at (x, y), the pointer moved there first, and what follows it delivered.
    void Click(int x, int y)
    {
        Mouse(SystemEventType::MouseMove, x, y);
        Mouse(SystemEventType::MouseButton, x, y, 1, true);
        Mouse(SystemEventType::MouseButton, x, y, 1, false);
        Pump();
    }
    // The displayed text of a text widget as UTF-16, so it can be compared with u"" literals.
    static std::u16string Shown(xguiTextWidget* text)
    {
        return text->GetText().GetText();
    }

    ResourceScope resources;
};

// The test strings make each interface string read "text of " plus its key, which every
// expectation on text in these tests relies on.
TEST_F(DialogTest, InterfaceStringsByIndex)
{
    EXPECT_EQ(GetUIString(1), "text of OK");
    EXPECT_EQ(GetUIString(14), "text of ConfirmEndGame");
    EXPECT_EQ(GetUIString(30), "text of ItemTransferText");
    // Indices 0, 31 and a negative one fall outside the indices holding strings here and give the
    // "<dummy>" placeholder rather than failing.
    for (int32_t index : {0, 31, -5})
        EXPECT_EQ(GetUIString(index), "<dummy>") << index;
    // The key at index 29 is the name the item transfer dialog's title text comes from below.
    EXPECT_EQ(uiLocalization::Instance()->GetKey(29), Name("ItemTransferTitle"));
}

TEST_F(DialogTest, TheGenericButtonsCaptionColourFollowsItsState)
{
    auto* button = new uiGenericButton();
    toolkit->AttachWidget(button);
    button->SetPosition(100, 100);
    // A new button already has its 150 x 40 size; placed at (100, 100) it spans to (250, 140),
    // with its centre at (175, 120).
    EXPECT_EQ(button->GetSize(), Vector2<float>(150, 40));
    button->SetCaptionText("Go");

    struct Case
    {
        const char* state;
        bool hovered, enabled;
        uint32_t colour;
        int32_t frame;
    };
    const Case cases[] = {
        {"normal", false, true, 0xFFD1C766u, 0},
        {"hovered", true, true, 0xFFE5DB7Au, 1},
        {"disabled", false, false, 0x80D1C766u, 0},
        {"disabled and hovered", true, false, 0x80D1C766u, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        button->SetEnabled(c.enabled);
        // Hover is forced through the controller only for an enabled button; the
        // disabled-and-hovered case moves the real pointer over it instead, so the toolkit's own
        // refusal to hover a disabled button is what gets checked.
        xguiController::Instance()->SetHoverWidget(c.hovered && c.enabled ? button : nullptr);
        if (c.hovered && !c.enabled)
            Mouse(SystemEventType::MouseMove, 175, 120); // the pointer over it, which cannot hover it
        // RefreshState recomputes the caption colour and the frame from the enabled and hover
        // state set just above.
        button->RefreshState(false);
        const uint32_t colour = button->GetCaption()->GetText().GetColor();
        // Each of the four bytes is compared on its own with a tolerance of one, so a one-step
        // rounding difference passes while a wrong byte still fails.
        for (int shift : {0, 8, 16, 24})
            EXPECT_NEAR(int((colour >> shift) & 0xFF), int((c.colour >> shift) & 0xFF), 1) << "byte at " << shift;
        EXPECT_EQ(button->GetCurrentFrame(), c.frame);
    }

    // The hit area is 135 x 35 about the centre: the pointer just inside the button's corner misses it.
    button->SetEnabled(true);
    // Worked: a 135 x 35 area about (175, 120) spans x 107.5 to 242.5 and y 102.5 to 137.5, so
    // (103, 102) lies inside the 150 x 40 rectangle but outside the hit area.
    Mouse(SystemEventType::MouseMove, 103, 102);
    EXPECT_NE(xguiController::Instance()->GetHoverWidget(), button);
    Mouse(SystemEventType::MouseMove, 175, 120);
    EXPECT_EQ(xguiController::Instance()->GetHoverWidget(), button);
}

TEST_F(DialogTest, TheYesNoDialogAnswersByButtonsAndKeys)
{
    struct Case
    {
        const char* what;
        int key;  // or 0 for a click
        int x, y; // of the click
        int32_t result;
    };
    // The window stands at (321, 243); yes at (32, 200) and no at (202, 200) in it, 150 x 40 each.
    const Case cases[] = {
        {"yes", 0, 321 + 32 + 75, 243 + 220, 1},
        {"no", 0, 321 + 202 + 75, 243 + 220, 2},
        {"return", kReturn, 0, 0, 1},
        {"escape", kEscape, 0, 0, 3},
    };
    // Worked: the yes click at (428, 463) is the window's x 321 plus the button's 32 plus half its
    // 150 width, and y 243 plus 200 plus half its 40 height; the no click adds 202 instead of 32.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* dialog = new uiYesNoDialog(); // the window manager owns it
        // The id is read before showing, so the lookup after closing can confirm the object is
        // still alive before its result and visibility are read.
        const int32_t id = dialog->GetId();
        // A new dialog starts with an empty message and localized captions on both buttons.
        EXPECT_EQ(Shown(dialog->GetMessage()), u"");
        EXPECT_EQ(dialog->GetYesButton()->GetCaption()->GetText().GetText(), u"text of Yes");
        EXPECT_EQ(dialog->GetNoButton()->GetCaption()->GetText().GetText(), u"text of No");
        ASSERT_TRUE(dialog->Show(true));
        if (c.key)
            PressKey(c.key);
        else
            Click(c.x, c.y);
        ASSERT_EQ(xguiWidget::FindLiveWidget(id), dialog) << "destroyed only when the next window is made";
        EXPECT_EQ(dialog->GetModalResult(), c.result);
        EXPECT_FALSE(dialog->IsVisible());
        // Closing by any of the four routes also removes the dialog from the modal stack.
        EXPECT_TRUE(xguiWindowManager::Instance()->GetModalStack().empty());
    }
}

TEST_F(DialogTest, ABackgroundClickIsLeftAloneAndTheTextIsShown)
{
    auto* dialog = new uiYesNoDialog();
    // The text is set through the window base to check that the dialog routes the base's text into
    // its message widget.
    xguiWindowWidget* window = dialog;
    EXPECT_TRUE(window->SetText("Leave the hall?"));
    EXPECT_EQ(Shown(dialog->GetMessage()), u"Leave the hall?");
    // The no button is disabled before Show, and Show keeps that while yes stays enabled.
    dialog->SetNoEnabled(false);
    ASSERT_TRUE(dialog->Show(true));
    EXPECT_FALSE(dialog->GetNoButton()->IsEnabled());
    EXPECT_TRUE(dialog->GetYesButton()->IsEnabled());

    // (511, 303) is inside the window but on no button, and (598, 463) is the disabled no button's
    // centre; neither gives an answer, so the result stays 0.
    Click(321 + 190, 243 + 60);       // the background
    Click(321 + 202 + 75, 243 + 220); // the disabled button
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->GetModalResult(), 0);

    // Only the buttons' clicks are the dialog's to answer.
    xguiMessageHeader header;
    // Senders that are the window, its message and its first child are none of them a button, so
    // OnClick declines each.
    for (xguiWidget* other : std::initializer_list<xguiWidget*>{dialog, dialog->GetMessage(), dialog->GetFirstChild()})
    {
        header.sender = other->GetId();
        EXPECT_FALSE(dialog->OnClick(&header, nullptr));
    }
    header.sender = dialog->GetYesButton()->GetId();
    // A click header from the yes button's id, passed straight to OnClick without the toolkit,
    // answers 1.
    EXPECT_TRUE(dialog->OnClick(&header, nullptr));
    EXPECT_EQ(dialog->GetModalResult(), 1);
}

TEST_F(DialogTest, TheItemTransferDialogEndsWithOkOrReturnButNotEscape)
{
    auto* dialog = new uiItemTransferDialog();
    EXPECT_EQ(Shown(dialog->GetBody()), u"text of ItemTransferText");
    EXPECT_EQ(Shown(dialog->GetTitle()), u"text of ItemTransferTitle");
    EXPECT_EQ(Shown(dialog->GetTitleStroke()), u"text of ItemTransferTitle");
    EXPECT_EQ(dialog->GetOkButton()->GetCaption()->GetText().GetText(), u"text of OK");
    // The items panel is found by its name as well as by its getter.
    EXPECT_EQ(dialog->FindChild(Name("items")), dialog->GetItemsPanel());
    const Box2<float> items = dialog->GetItemsPanel()->GetScreenRect();
    // Worked: the window at (317, 174) with the panel at offset (35, 220), 320 by 80, gives the
    // screen box (352, 394) to (672, 474).
    EXPECT_EQ(items, Box2<float>(317 + 35, 174 + 220, 317 + 35 + 320, 174 + 220 + 80));
    // SetText on this dialog replaces the body's localized text.
    dialog->SetText("Carried: a lamp.");
    EXPECT_EQ(Shown(dialog->GetBody()), u"Carried: a lamp.");

    ASSERT_TRUE(dialog->Show(true));
    PressKey(kEscape);
    EXPECT_TRUE(dialog->IsVisible()) << "Escape leaves it open";
    Click(317 + 195, 174 + 40); // the background
    EXPECT_TRUE(dialog->IsVisible());
    xguiMessageHeader header;
    header.sender = dialog->GetFirstChild()->GetId();
    // A click from the first child is declined, just as a background click is.
    EXPECT_FALSE(dialog->OnClick(&header, nullptr));
    // The click at (512, 534) lands on the OK button, closes the dialog and answers 1.
    Click(317 + 120 + 75, 174 + 360);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(dialog->GetModalResult(), 1);

    // A second dialog checks that Return answers as the OK button does.
    auto* again = new uiItemTransferDialog();
    ASSERT_TRUE(again->Show(true));
    PressKey(kReturn);
    EXPECT_EQ(again->GetModalResult(), 1);
}

} // namespace
