/*
 * Tests the text field's editing: which keys and characters it takes, how its maximum length cuts
 * text, where clicks put the caret, and how the caret blinks and is drawn. The fixture focuses a
 * field in the fixed font, where each glyph is 10 pixels wide, so a caret at index n sits at x 10
 * * n. Press sends a key down and up, and Enter sends a key with its character; each then pumps so
 * messages arrive. Changes reads and empties the message log, so tests call it once to drop what
 * came before.
 */
#include "WidgetFixture.h"

#include "gui/xguiTextFieldWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace GuiTesting;

namespace
{

// Engine key codes.
constexpr int kEscape = 1, kBackspace = 2, kTab = 3, kReturn = 4, kSpace = 5, kHome = 28, kEnd = 29, kDelete = 31,
              kLeft = 32, kRight = 34, kLetterA = 46;

// A field of 200 x 30 at (10, 10) in the fixed font, focused.
class TextFieldTest : public WidgetTest
{
  protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The field is labelled "field" so its messages read "... from field", the text that
        // Changes counts.
        field = new xguiTextFieldWidget;
        Label(field, "field");
        field->GetTextView().SetFont(&font);
        field->SetSizeRaw(200, 30);
        field->SetHitBody(MakeRectBody(200, 30));
        Root()->AddChild(field);
        field->SetPosition(10, 10);
        m_controller->SetFocus(field);
        // Messages() drains what focusing posted, so each test starts with an empty log.
        Messages();
    }

    std::string Text() const
    {
        const std::u16string& text = field->GetText();
        // Each char16_t is narrowed to a char by truncation, which is exact only for ASCII; the
        // test with "é" compares GetText directly.
        return std::string(text.begin(), text.end());
    }
    /// How many text-changed messages (38) were posted since the last look.
    long Changes()
    {
        const Log messages = Messages();
        return std::count(messages.begin(), messages.end(), "38 from field");
    }
    /// A key pressed and released, its messages delivered.
    void Press(int key)
    {
        Key(key, true);
        Key(key, false);
        Pump();
    }
    /// A key and its character, delivered.
    bool Enter(int key, char16_t character)
    {
        // The result of Type is kept before pumping, since it says whether the GUI handled the
        // key.
        const bool handled = Type(key, character);
        Pump();
        return handled;
    }

    xguiTextFieldWidget* field = nullptr;
};

} // namespace

TEST_F(TextFieldTest, AFullFieldTakesNothingButStillEdits)
{
    field->SetMaxLength(10);
    field->SetText(u"abcdefghij");
    // This call discards the change posted by SetText.
    Changes();
    EXPECT_TRUE(Enter(kLetterA, u'k')) << "a focused widget's character is the GUI's";
    EXPECT_EQ(Text(), "abcdefghij");
    EXPECT_EQ(Changes(), 0) << "nothing typed, nothing posted";

    Press(kEnd);
    // End puts the caret at 10, so Backspace removes "j" and frees one place for "k", leaving the
    // caret at 10.
    Press(kBackspace);
    EXPECT_EQ(Text(), "abcdefghi");
    EXPECT_EQ(Changes(), 1);
    Enter(kLetterA, u'k');
    EXPECT_EQ(Text(), "abcdefghik");
    EXPECT_EQ(field->GetCaret(), 10u);
}

TEST_F(TextFieldTest, AShorterMaximumCutsTheTextAndTheCaretFollows)
{
    field->SetText(u"abcde");
    Press(kEnd);
    Changes();
    // The caret at 5 is clamped to the new end, 3, and its x is 3 * 10 = 30.
    field->SetMaxLength(3);
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(field->GetCaret(), 3u);
    EXPECT_EQ(Changes(), 1);
    EXPECT_FLOAT_EQ(field->GetCaretX(), 30.0f);

    field->SetMaxLength(10);
    EXPECT_EQ(Text(), "abc") << "nothing to cut";
    EXPECT_EQ(Changes(), 1) << "every commit posts";
    field->SetMaxLength(10);
    EXPECT_EQ(Changes(), 0) << "unchanged: no commit";
}

TEST_F(TextFieldTest, EditingKeysMoveAndDeleteAndAlwaysShowTheCaret)
{
    field->SetText(u"abcd");
    struct Case
    {
        int key;
        std::string text;
        uint32_t caret;
    };
    // Each row follows from the previous one. For example, with the caret at 2 in "abcd",
    // Backspace removes "b", giving "acd" with the caret at 1.
    const Case cases[] = {
        {kBackspace, "abcd", 0}, // at 0: nothing to delete
        {kRight, "abcd", 1},     {kRight, "abcd", 2}, {kBackspace, "acd", 1},
        {kEnd, "acd", 3},        {kDelete, "acd", 3}, // at the end: nothing to delete
        {kRight, "acd", 3},      {kHome, "acd", 0},   {kLeft, "acd", 0},
        {kDelete, "cd", 0},      {kRight, "cd", 1},   {kLeft, "cd", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("key " + std::to_string(c.key) + " to caret " + std::to_string(c.caret));
        // 0.6 seconds is past the half-second the caret is shown, so a shown caret after the key
        // proves that the key refreshed it.
        Root()->Update(0.6f); // blinked off
        ASSERT_FALSE(field->IsCaretShown());
        Press(c.key);
        Pump();
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(field->GetCaret(), c.caret);
        EXPECT_TRUE(field->IsCaretShown()) << "refreshed at once";
        EXPECT_FLOAT_EQ(field->GetCaretX(), 10.0f * float(c.caret));
    }
}

TEST_F(TextFieldTest, OnlyPrintableCharactersOfOtherKeysAreInserted)
{
    field->SetText(u"ab");
    Press(kEnd);
    Changes();
    struct Case
    {
        int key;
        char16_t character;
        const char16_t* text;
    };
    // Tab, Return, Escape, Ctrl+A (character 1) and 127 are ignored. Character 8 deletes "b", and
    // space and "z" are appended. Left moves the caret to 2, and "é" is inserted before "z",
    // leaving the caret at 3 in "a éz".
    const Case cases[] = {
        {kTab, u'\t', u"ab"},     {kReturn, u'\r', u"ab"}, {kEscape, 27, u"ab"},
        {kLetterA, 1, u"ab"}, // Ctrl+A
        {kBackspace, 8, u"a"},    {kSpace, u' ', u"a "},   {0, 127, u"a "},
        {kLetterA, u'z', u"a z"}, {kLeft, 0, u"a z"},      {kLetterA, u'\u00e9', u"a \u00e9z"},
    };
    long changes = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE("key " + std::to_string(c.key) + ", character " + std::to_string(int(c.character)));
        EXPECT_TRUE(Enter(c.key, c.character));
        EXPECT_EQ(field->GetText(), std::u16string(c.text));
        changes += Changes();
    }
    EXPECT_EQ(field->GetCaret(), 3u);
    EXPECT_EQ(changes, 4) << "one for each character deleted or inserted, none for those ignored";
}

// The focused field keeps the keys it types and edits with from the game, and lets the game's own keys through.
TEST_F(TextFieldTest, TheFieldKeepsOnlyTheKeysItUses)
{
    constexpr int kDigit0 = 36, kComma = 80, kKeypad5 = 88, kKeyF4 = 101, kKeyF5 = 102, kUp = 33;
    constexpr uint32_t kShift = 1u << 0, kLeftCtrl = 1u << 2, kRightAlt = 1u << 5, kLeftMeta = 1u << 6;
    struct Case
    {
        int key;
        uint32_t modifiers;
        bool taken;
    };
    const Case cases[] = {
        {kLetterA, 0, true},
        {kLetterA, kShift, true},
        {kDigit0, 0, true},
        {kSpace, 0, true},
        {kComma, 0, true},
        {kKeypad5, 0, true},
        {kBackspace, 0, true},
        {kDelete, 0, true},
        {kLeft, 0, true},
        {kHome, 0, true},
        {kKeyF4, kRightAlt, false},
        {kKeyF4, 0, false},
        {kKeyF5, 0, false},
        {kEscape, 0, false},
        {kReturn, 0, false},
        {kTab, 0, false},
        {kUp, 0, false},
        {kLetterA + 23, kRightAlt, false}, // Alt+X
        {kLetterA, kLeftCtrl, false},
        {kLetterA, kLeftMeta, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("key " + std::to_string(c.key) + ", modifiers " + std::to_string(c.modifiers));
        // Key events the field does not take reach m_behind: a taken press leaves only its release
        // there, while an untaken one leaves both.
        m_behind->rawTypes.clear();
        EXPECT_EQ(Dispatch(SystemEventType::Key, c.key, 1, c.modifiers), c.taken);
        EXPECT_FALSE(Dispatch(SystemEventType::Key, c.key, 0, c.modifiers)) << "a release is never the field's";
        EXPECT_EQ(m_behind->rawTypes.size(), c.taken ? 1u : 2u);
    }
    // Delivers the queued messages before typing.
    Pump();
    // Typing still fills the field: the letter's character is the field's alone.
    EXPECT_TRUE(Enter(kLetterA, u'q'));
    EXPECT_NE(Text().find('q'), std::string::npos);
}

TEST_F(TextFieldTest, ClicksPutTheCaretBeforeTheCharacterUnderThem)
{
    field->SetText(u"abcd"); // 40 pixels wide from x 10
    struct Case
    {
        int x;
        int button;
        uint32_t caret;
    };
    // With the text starting at x 10, x 35 is 25 pixels into the text, inside "c" (20 to 30), so
    // the caret goes before it at 2.
    const Case cases[] = {
        {12, 1, 0},  // on the first character
        {35, 1, 2},  // on "c"
        {40, 1, 2},  // on the right edge of "c"
        {100, 1, 4}, // past the text
        {12, 2, 4},  // the right button only focuses
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("x " + std::to_string(c.x) + ", button " + std::to_string(c.button));
        // Focus is taken away before every click, so each click must give it back. The Home press
        // without focus leaves the caret where the previous case put it, which is why the
        // right-button case expects 4.
        m_controller->SetFocus(nullptr);
        TextFieldTest::Press(kHome); // no focus: nothing moves
        Move(c.x, 20);
        GuiTest::Press(c.x, 20, c.button);
        GuiTest::Release(c.x, 20, c.button);
        Pump();
        EXPECT_EQ(m_controller->GetFocusWidget(), field);
        EXPECT_EQ(field->GetCaret(), c.caret);
    }
    // Left of the text (the field's padding) puts it at 0.
    field->GetPadding().Set(20, 0, 0, 0, true);
    GuiTest::Press(15, 20);
    Pump();
    EXPECT_EQ(field->GetCaret(), 0u);
}

TEST_F(TextFieldTest, TheCaretBlinksOnlyWhileFocusedAndIsDrawnAsAOnePixelBar)
{
    field->SetText(u"ab");
    Press(kEnd);
    Pump();
    // The field is focused, so the caret is drawn along with the text.
    std::vector<Graphics::Quad> quads = Draw();
    ASSERT_EQ(quads.size(), 1u) << "the text goes through batches, the caret is the one quad";
    const Graphics::Quad& caret = quads[0];
    // Left 10 + 20, top 10 + 1 + (30 - 16) / 2 = 18, on pixel centres.
    const float corners[4][2] = {{30.5f, 18.5f}, {31.5f, 18.5f}, {31.5f, 34.5f}, {30.5f, 34.5f}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(caret.v[i].x, corners[i][0]);
        EXPECT_FLOAT_EQ(caret.v[i].y, corners[i][1]);
        EXPECT_EQ(caret.v[i].color, 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(caret.v[i].z, -1.0f);
    }
    EXPECT_EQ(caret.texture, -1);
    EXPECT_EQ(caret.blend, 18);
    EXPECT_FALSE(graphics.device->batches.empty()) << "the text was drawn";

    // Half a second shown, half a second hidden.
    Root()->Update(0.4f);
    EXPECT_TRUE(field->IsCaretShown());
    Root()->Update(0.2f);
    EXPECT_FALSE(field->IsCaretShown());
    EXPECT_TRUE(Draw().empty());
    Root()->Update(0.5f);
    EXPECT_TRUE(field->IsCaretShown());

    // Without focus the caret's shown flag stays set, yet nothing draws the caret.
    m_controller->SetFocus(nullptr);
    Root()->Update(0.6f);
    EXPECT_TRUE(field->IsCaretShown()) << "no blinking without the focus";
    EXPECT_TRUE(Draw().empty()) << "nor a caret";

    m_controller->SetFocus(field);
    Root()->Update(0.6f);
    // The pump delivers the focus gain that shows the caret again.
    Pump(); // focus gained: the caret is shown anew
    EXPECT_TRUE(field->IsCaretShown());
}

TEST_F(TextFieldTest, TypedCharactersAreShownAsTyped)
{
    // A backslash and an "n" typed are two characters, not a line break, and the caret stands after them.
    for (char16_t character : {u'a', u'\\', u'n', u'b', u'\\', u't'})
        EXPECT_TRUE(Enter(kLetterA, character));
    EXPECT_EQ(field->GetText(), u"a\\nb\\t");
    EXPECT_EQ(field->GetTextView().GetText(), field->GetText());
    // Six characters at 10 pixels each give a width of 60, and the caret after the last one sits
    // at the same x.
    EXPECT_FLOAT_EQ(field->GetTextView().GetMeasuredWidth(), 60.0f);
    EXPECT_FLOAT_EQ(field->GetCaretX(), 60.0f);
    // Focus is dropped so that the caret's quad does not join the count; each glyph is a quad of 4
    // batched vertices.
    m_controller->SetFocus(nullptr);
    graphics.device->batches.clear();
    Draw();
    size_t glyphs = 0;
    for (const FakeDevice::Batch& batch : graphics.device->batches)
        glyphs += batch.vertices.size() / 4;
    EXPECT_EQ(glyphs, 6u);
}
