// The script dialogs over the game's two dialog types, the real window manager and the toolkit's input: a script
// class overriding OnShow and OnClose, the refusals without a window, the texts, and the item-transfer dialog's area
// found as a script widget.
#include "GameModulesFixture.h"

#include "game/interface/uiYesNoDialog.h"
#include "game/screens/uiItemTransferDialog.h"
#include "gui/xguiTextWidget.h"
#include "gui/xguiWindowManager.h"

using namespace GameModulesTest;

namespace
{

// Key code the tests send through PressKey to close a shown modal dialog; a dialog closed this way
// reports result 3, which is ModalResult.CANCEL.
constexpr int kEscape = 1;

// Each test starts with the test strings loaded, the log captured and the script class Asking and
// the function Rect already defined.
class DialogModuleTest : public GameModulesFixture
{
  protected:
    void SetUp() override
    {
        GameModulesFixture::SetUp();
        resources.LoadTestStrings();
        // Asking appends one entry to the global table calls for each OnShow ("show <modal>") and
        // each OnClose ("close <modal> <result>"). Rect formats a box as
        // "min.x,min.y,max.x,max.y". Run returns an empty string on success, so any script error
        // stops the setup here.
        ASSERT_EQ(Run("calls = {}\n"
                      "class 'Asking' (ScriptDialog)\n"
                      "function Asking:__init(name) ScriptDialog.__init(self, name) end\n"
                      "function Asking:OnShow(modal) calls[#calls + 1] = 'show ' .. tostring(modal) end\n"
                      "function Asking:OnClose(modal, result)\n"
                      "  calls[#calls + 1] = 'close ' .. tostring(modal) .. ' ' .. result\n"
                      "end\n"
                      "function Rect(b) return string.format('%g,%g,%g,%g', b.min.x, b.min.y, b.max.x, b.max.y) end"),
                  "");
    }
    // Both the press and the release are sent, then the queue is pumped, so the dialog has already
    // reacted when the next expectation runs.
    void PressKey(int key)
    {
        Key(key, true);
        Key(key, false);
        Pump();
    }
    // Returns the last yes/no dialog among the manager's windows, or nullptr if there is none. The
    // tests create only one, so "last" is also "only".
    static uiYesNoDialog* OnlyQuestion()
    {
        uiYesNoDialog* found = nullptr;
        for (xguiWindowWidget* window : xguiWindowManager::Instance()->GetWindows())
            if (auto* question = dynamic_cast<uiYesNoDialog*>(window))
                found = question;
        return found;
    }

    ::UiTest::ResourceScope resources;
    TestSupport::LogCapture log;
};

// A shown modal dialog refuses a second ShowModal and a Hide. Only a key closes it, and OnClose
// then gets modal true and result 3.
TEST_F(DialogModuleTest, AConfirmationClosedByEscapeTellsTheScriptClass)
{
    ASSERT_EQ(Run("asking = Asking('confirmation')\n"
                  "shown = asking:ShowModal()\n"
                  "again = asking:ShowModal()\n"
                  "hidden = asking:Hide()"),
              "");
    // The expectations run after a pump, so they see the dialog as the window manager left it.
    Pump();
    ExpectCases({{"asking.valid", "true"},
                 {"shown", "true"},
                 {"again", "false"},
                 {"hidden", "false"},
                 {"UI.IsModal()", "true"},
                 {"table.concat(calls, '; ')", "show true"}});
    PressKey(kEscape);
    // OK and YES share one value, and the lowercase table modalResult is reachable as well.
    ExpectCases({{"table.concat(calls, '; ')", "show true; close true 3"},
                 {"ModalResult.CANCEL", "3"},
                 {"ModalResult.OK == ModalResult.YES", "true"},
                 {"modalResult.no", "2"}});
}

// An unknown name, no argument and a table argument all give an invalid dialog. Every method then
// answers false, and window is nil.
TEST_F(DialogModuleTest, ADialogWithoutAWindowRefusesEverything)
{
    ASSERT_EQ(Run("none = ScriptDialog('no-such-dialog')\n"
                  "empty = ScriptDialog()\n"
                  "odd = ScriptDialog({})"),
              "");
    ExpectCases({{"none.valid", "false"},
                 {"empty.valid", "false"},
                 {"odd.valid", "false"},
                 {"none:Show()", "false"},
                 {"none:ShowModal()", "false"},
                 {"none:Hide()", "false"},
                 {"none:Close()", "false"},
                 {"none:SetText('x')", "false"},
                 {"none:SetText('x', '')", "false"},
                 {"none.window", "nil"}});
}

TEST_F(DialogModuleTest, TextsComeFromTheKeyOrItsStringTable)
{
    ASSERT_EQ(Run("plain = ScriptDialog('confirmation')"), "");
    // The dialog's window is created as soon as the script object is constructed, before it is
    // shown.
    uiYesNoDialog* question = OnlyQuestion();
    ASSERT_NE(question, nullptr);
    ExpectCases({{"plain:SetText('Leave?')", "true"}});
    EXPECT_EQ(question->GetMessage()->GetText().GetText(), u"Leave?");
    // With an empty table name the key is shown as it stands, not looked up.
    ExpectCases({{"plain:SetText('ConfirmQuit', '')", "true"}});
    EXPECT_EQ(question->GetMessage()->GetText().GetText(), u"ConfirmQuit");
    // A failed SetLocalizedText leaves the message as it was, so the text set with 'ui-strings' is
    // still there at the check below.
    ExpectCases({{"plain:SetText('ConfirmQuit', 'ui-strings')", "true"},
                 {"plain:SetLocalizedText('ConfirmQuit', 'no-such-table')", "false"},
                 {"plain:SetLocalizedText('NoSuchKey', 'ui-strings')", "false"}});
    EXPECT_EQ(question->GetMessage()->GetText().GetText(), u"text of ConfirmQuit");

    // A non-modal Show leaves UI.IsModal false, and only the first Hide of a shown dialog
    // succeeds.
    ExpectCases(
        {{"plain:Show()", "true"}, {"UI.IsModal()", "false"}, {"plain:Hide()", "true"}, {"plain:Hide()", "false"}});
}

// An error raised in OnShow is logged with the hook's name and the error text, and the dialog is
// still shown modally and still closes on escape.
TEST_F(DialogModuleTest, ARaisingOverrideIsLoggedAndTheDialogGoesOn)
{
    ASSERT_EQ(Run("class 'Broken' (ScriptDialog)\n"
                  "function Broken:__init(name) ScriptDialog.__init(self, name) end\n"
                  "function Broken:OnShow(modal) error('no luck') end\n"
                  "broken = Broken('confirmation')\n"
                  "plain = ScriptDialog('confirmation')"),
              "");
    ASSERT_EQ(Run("broken:ShowModal()"), "");
    Pump();
    bool logged = false;
    for (const auto& entry : log.Entries())
        logged = logged || (entry.text.find("'OnShow' error") != std::string::npos &&
                            entry.text.find("no luck") != std::string::npos);
    EXPECT_TRUE(logged);
    PressKey(kEscape);
    ExpectCases({{"broken.valid", "true"}, {"UI.IsModal()", "false"}});
    // A plain ScriptDialog uses the default OnShow and OnClose, which do nothing.
    ASSERT_EQ(Run("plain:ShowModal()"), "") << "a class without overrides has the empty defaults";
    Pump();
    PressKey(kEscape);
    ExpectCases({{"UI.IsModal()", "false"}});
}

// Both transfer.window and transfer.widget reach the dialog's children. FindChild gives nil for an
// unknown name, and the area's screen rectangle (352,394 to 672,474) is its 320 by 80 client
// rectangle moved to screen coordinates.
TEST_F(DialogModuleTest, TheItemTransferAreaIsFoundAsAScriptWidget)
{
    ASSERT_EQ(Run("transfer = ScriptDialog('itemtransfer')\n"
                  "transfer:ShowModal()\n"
                  "items = transfer.window:FindChild('items')\n"
                  "missing = transfer.widget:FindChild('no-such-child')"),
              "");
    ExpectCases({{"Rect(items.screen_rect)", "352,394,672,474"},
                 {"Rect(items.client_rect)", "0,0,320,80"},
                 {"missing", "nil"}});
}

TEST_F(DialogModuleTest, ARemovedWindowLeavesTheDialogInvalid)
{
    ASSERT_EQ(Run("asking = Asking('confirmation')"), "");
    // The window is destroyed from C++ behind the script's back.
    delete OnlyQuestion();
    // Afterwards the script object reports itself invalid and refuses to show.
    ExpectCases({{"asking.valid", "false"}, {"asking:ShowModal()", "false"}});
}

} // namespace
