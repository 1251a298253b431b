// The interface and cursor script modules over the real interface controller, cursor dispatcher, end-game guard,
// smartphone model and the toolkit's cursor stack.
#include "GameModulesFixture.h"

#include "core/CCustomEvent.h"
#include "game/interface/CursorTypes.h"
#include "game/interface/uiCursorDispatcher.h"
#include "game/interface/uiEndGameHelper.h"
#include "game/screens/uiGameScreenPanels.h"
#include "gui/xguiCursorController.h"
#include "gui/xguiTextWidget.h"
#include "gui/xguiWindowWidget.h"
#include "resources/DataSource.h"
#include "tests/support/LibraryLoading.h"

#include <tinyxml.h>

using namespace GameModulesTest;

namespace
{

class InterfaceCursorModulesTest : public GameModulesFixture
{
  protected:
    // The panels' hooks; they outlive the panels, which go in TearDown.
    ::UiTest::Log button;
    ::UiTest::Log phone;
    ::UiTest::Log cutscene;
};

// ActivateInterface answers true even for numbers that address no panel (11, -1). Only 7 reaches
// the button panel and only 8 the smartphone panel, and a string fits no overload.
TEST_F(InterfaceCursorModulesTest, InterfaceNumbersAddressTheirPanelsAndUnknownNumbersNothing)
{
    AddPanel("smartphone-button", &button);
    AddPanel("smartphone", &phone);
    ExpectCases({{"ActivateInterface(interface.smartphone)", "true"},
                 {"ActivateInterface(11)", "true"},
                 {"ActivateInterface(-1)", "true"},
                 {"interface.smartphone", "7"},
                 {"interface.mainMenuLogos", "10"}});
    // Activation reaches a panel only while ticking, so the logs are read after the ticks.
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_FALSE(button.empty()) << "7 is the smartphone's button";
    EXPECT_EQ(button.front(), "attach");
    EXPECT_TRUE(phone.empty()) << "the smartphone itself is 8";

    ASSERT_EQ(Run("AttachInterface(8)"), "");
    Tick();
    ASSERT_FALSE(phone.empty());
    EXPECT_EQ(phone.front(), "attach");
    EXPECT_NE(Run("ActivateInterface('smartphone')").find("No matching overload found, candidates:"),
              std::string::npos);
}

// A pop given a name removes that name even when it is not on top. A number that is not a standard
// name pushes nothing and raises no error, and PopCursor() returns no values.
TEST_F(InterfaceCursorModulesTest, TheCursorStackTakesStandardNames)
{
    // A reference, so every check below sees the controller's live stack.
    const std::deque<Name>& stack = xguiCursorController::Instance()->GetNameStack();
    ASSERT_EQ(Run("a = PushCursor(cursor.default)\n"
                  "b = PushCursor(cursor.wait)\n"
                  "c = PopCursor(cursor.default)"),
              "");
    ExpectCases({{"a", "true"}, {"b", "true"}, {"c", "true"}});
    // "default" was under "wait", yet the pop with that name removed it and left "wait".
    EXPECT_EQ(stack, (std::deque<Name>{Name("wait")}));
    ASSERT_EQ(Run("PushCursor(5)"), "") << "another number pushes nothing";
    EXPECT_EQ(stack.size(), 1u);
    ExpectCases({{"select('#', PopCursor())", "0"}});
    EXPECT_TRUE(stack.empty());
}

// Before any script call the cursor is 0 and the default is 2. A default of NONE reads back as
// DEFAULT. Names exist only for types the table names, not for 8 or 0, and entering a location
// restores both values.
TEST_F(InterfaceCursorModulesTest, CursorSourcesLastUntilTheNextLocation)
{
    Interfaces();
    ASSERT_NE(uiCursorDispatcher::InstancePointer(), nullptr);
    ExpectCases({{"Cursors.GetCursor()", "0"}, {"Cursors.GetDefaultCursor()", "2"}});
    ASSERT_EQ(Run("Cursors.SetDefaultCursor(CursorType.NONE)\n"
                  "Cursors.SetCursor(CursorType.TALK)"),
              "");
    ExpectCases({{"Cursors.GetDefaultCursor() == CursorType.DEFAULT", "true"},
                 {"Cursors.GetCursor()", "5"},
                 {"tostring(Cursors.GetCursorName(CursorType.TALK))", "talk"},
                 {"Cursors.GetCursorName(8):IsName()", "false"},
                 {"Cursors.GetCursorName(0):IsName()", "false"}});
    ActivatingLocation("hall");
    ExpectCases({{"Cursors.GetCursor()", "0"}, {"Cursors.GetDefaultCursor()", "2"}});
}

// Out-of-range numbers raise "bad argument #1" naming the function and change neither value, while
// an object's hovered cursor still takes effect.
TEST_F(InterfaceCursorModulesTest, CursorTypesOutsideTheTableAreScriptErrors)
{
    Interfaces();
    uiCursorDispatcher* dispatcher = uiCursorDispatcher::InstancePointer();
    ASSERT_NE(dispatcher, nullptr);
    ASSERT_EQ(Run("Cursors.SetDefaultCursor(CursorType.WAIT)"), "");
    for (const char* call : {"Cursors.SetCursor(8)", "Cursors.SetCursor(-1)", "Cursors.SetDefaultCursor(99)",
                             "Cursors.SetDefaultCursor(-2147483648)"})
    {
        SCOPED_TRACE(call);
        // Cuts the function name after the prefix "Cursors.", which is 8 characters; for
        // "Cursors.SetCursor(8)" the '(' sits at 17, so substr(8, 9) gives "SetCursor".
        const std::string function = std::string(call).substr(8, std::string(call).find('(') - 8);
        EXPECT_NE(Run(call).find("bad argument #1 to '" + function + "'"), std::string::npos);
    }
    // The failed calls left the cursor at 0, and the default stays at 7 from the WAIT set above.
    ExpectCases({{"Cursors.GetCursor()", "0"}, {"Cursors.GetDefaultCursor()", "7"}});
    dispatcher->OnCursorDispatch(Name("talk"));
    EXPECT_EQ(dispatcher->GetEffectiveCursor(), CursorType::Talk) << "the hovered object's cursor still shows";
    // UNDEFINED and WAIT, the table's two ends, are both accepted, and WAIT now overrides the
    // hovered "talk".
    ASSERT_EQ(Run("Cursors.SetCursor(CursorType.UNDEFINED) Cursors.SetCursor(CursorType.WAIT)"), "")
        << "the first and the last type are taken";
    EXPECT_EQ(dispatcher->GetEffectiveCursor(), CursorType::Wait);
}

// Allowing at a count of 0 keeps it at 0. Two denials and one allowance leave 1. IsModal follows a
// shown window, and ShowCredits returns nothing.
TEST_F(InterfaceCursorModulesTest, TheEndGameGuardAndTheModalState)
{
    ASSERT_EQ(Run("UI.AllowEndGame()"), "");
    EXPECT_EQ(uiEndGameHelper::Instance()->GetDenyCount(), 0);
    ASSERT_EQ(Run("UI.DenyEndGame() UI.DenyEndGame() UI.AllowEndGame()"), "");
    EXPECT_EQ(uiEndGameHelper::Instance()->GetDenyCount(), 1);

    ExpectCases({{"UI.IsModal()", "false"}});
    auto* window = new xguiWindowWidget(); // the window manager owns it
    ASSERT_TRUE(window->Show(true));
    ExpectCases({{"UI.IsModal()", "true"}});
    ASSERT_TRUE(window->Close());
    ExpectCases({{"UI.IsModal()", "false"}, {"select('#', ShowCredits())", "0"}});
}

// A nil dialogue, or a dialogue the storage lacks, starts nothing. No mini-game panel is
// registered here, and SetDescription answers false even for a key. A nil call name leaves an
// incoming call with an empty callback.
TEST_F(InterfaceCursorModulesTest, NilNamesCountAsEmptyAndOtherValuesAreBadArguments)
{
    AddPanel("cutscene-dialog", &cutscene);
    ASSERT_EQ(Run("CutsceneDialog.Start(nil, 'Done')\n"
                  "CutsceneDialog.Start('no-such-dialogue', nil)"),
              "");
    Tick();
    EXPECT_FALSE(CutsceneDialogSharedData::Instance()->IsStarted());
    EXPECT_TRUE(cutscene.empty());
    ASSERT_EQ(Run("CutsceneDialog.Start('no-such-dialogue', 'Done')"), "");
    Tick();
    EXPECT_TRUE(cutscene.empty()) << "a dialogue the storage lacks activates nothing";

    ExpectCases({{"MinigamePanel.SetDescription(nil)", "false"}, {"MinigamePanel.SetDescription('key')", "false"}});

    ASSERT_EQ(Run("Smartphone.CompleteTask(nil) Smartphone.AddTaskNote(nil)"), "");
    ASSERT_EQ(Run("Smartphone.IncomingCall(nil)"), "");
    EXPECT_EQ(CSmartphoneModel::Instance()->GetIncomingState(), CSmartphoneModel::IncomingCall);
    EXPECT_EQ(CSmartphoneModel::Instance()->GetIncomingCallback(), "");

    // A table, a number and a boolean in a name's place each raise "bad argument".
    for (const char* call :
         {"Smartphone.IncomingSMS({})", "CutsceneDialog.Start('intro', 3)", "MinigamePanel.SetDescription(true)"})
        EXPECT_NE(Run(call).find("bad argument"), std::string::npos) << call;
}

// A cutscene dialogue storage holding "talk", over a string table of the test's folder.
class CutsceneDialogStartTest : public InterfaceCursorModulesTest
{
  protected:
    // The storage's dialogue "talk" names the table "talk-strings" and the cue key "Hello", which
    // the library published just above defines.
    void SetUp() override
    {
        InterfaceCursorModulesTest::SetUp();
        ASSERT_TRUE(TestSupport::WriteFile(resources.folder / "talk.txt", "[STRINGS]\nHello = \"Hello.\"\n"));
        ASSERT_TRUE(TestSupport::WriteFile(resources.folder / "talk.xml",
                                           "<resources><resource type=\"stringtable\" name=\"talk-strings\">"
                                           "<param name=\"filename\" value=\"talk.txt\"/></resource></resources>"));
        ASSERT_TRUE(DataSource::Instance()->Mount(resources.folder.Path()));
        TestSupport::LoadAndPublishLibrary("talk.xml");
        TiXmlDocument storage;
        storage.Parse("<storage><stringTable name=\"talk-strings\"/><dialogs>"
                      "<dialog name=\"talk\" initialLeftCharacter=\"a\" initialRightCharacter=\"b\">"
                      "<cue leftCharacter=\"a\" rightCharacter=\"b\" text=\"Hello\"/></dialog></dialogs></storage>");
        ASSERT_TRUE(CCutsceneDialogsStorage::Instance()->Load(storage.RootElement()));
    }

    ::UiTest::ResourceScope resources; // outlives the panels, which go in TearDown
};

// An empty string and nil both start the dialogue with an empty callback.
TEST_F(CutsceneDialogStartTest, ADialogueWithoutCallbackPlaysAndCallsNothingAtItsEnd)
{
    AddPanel("cutscene-dialog", &cutscene);
    for (const char* start : {"CutsceneDialog.Start('talk', '')", "CutsceneDialog.Start('talk', nil)"})
    {
        SCOPED_TRACE(start);
        // Cleared each round, so the second start must ask for the panel again by itself.
        cutscene.clear();
        ASSERT_EQ(Run(start), "");
        Tick();
        EXPECT_TRUE(CutsceneDialogSharedData::Instance()->IsStarted());
        EXPECT_FALSE(cutscene.empty()) << "the panel was asked for";
        EXPECT_EQ(CutsceneDialogSharedData::Instance()->GetCallback(), "");
        // Ending the dialogue lets the second start begin from a stopped state.
        CutsceneDialogSharedData::Instance()->Finish(true);
        EXPECT_FALSE(CutsceneDialogSharedData::Instance()->IsStarted());
    }
}

// The game screen's mini-game panel over a string table "minigames-description" of the test's folder.
class MinigameDescriptionTest : public InterfaceCursorModulesTest
{
  protected:
    void SetUp() override
    {
        InterfaceCursorModulesTest::SetUp();
        ASSERT_TRUE(
            TestSupport::WriteFile(resources.folder / "minigames.txt", "[STRINGS]\nlockbox = \"Turn the rings.\"\n"));
        ASSERT_TRUE(
            TestSupport::WriteFile(resources.folder / "minigames.xml",
                                   "<resources><resource type=\"stringtable\" name=\"minigames-description\">"
                                   "<param name=\"filename\" value=\"minigames.txt\"/></resource></resources>"));
        ASSERT_TRUE(DataSource::Instance()->Mount(resources.folder.Path()));
        TestSupport::LoadAndPublishLibrary("minigames.xml");
    }

    ::UiTest::ResourceScope resources; // outlives the panels, which go in TearDown
};

// A known key replaces the "..." placeholder. An unknown key or '' still answer true but keep the
// text, and only nil answers false.
TEST_F(MinigameDescriptionTest, TheDescriptionReachesTheGameScreensPanel)
{
    auto* panel = new uiMinigame();
    ASSERT_TRUE(Interfaces()->RegisterInterface(Name("minigame-panel"), panel));
    const xguiText& text = panel->GetDescription()->GetText();
    ASSERT_EQ(text.GetNarrowSource(), "...");
    ExpectCases({{"MinigamePanel.SetDescription('lockbox')", "true"}});
    EXPECT_EQ(text.GetNarrowSource(), "Turn the rings.");
    ExpectCases({{"MinigamePanel.SetDescription('no-such-key')", "true"},
                 {"MinigamePanel.SetDescription('')", "true"},
                 {"MinigamePanel.SetDescription(nil)", "false"}});
    EXPECT_EQ(text.GetNarrowSource(), "Turn the rings.") << "a key the table lacks changes nothing";
}

// The call only queues one event, and counting against the earlier size ignores anything that was
// already queued.
TEST_F(InterfaceCursorModulesTest, TheHintCaptionIsPostedForALaterPump)
{
    const size_t before = CCommonCustomEventSource::Instance()->GetQueuedCount();
    ASSERT_EQ(Run("Hintbar.SwitchToHintCaption()"), "");
    EXPECT_EQ(CCommonCustomEventSource::Instance()->GetQueuedCount(), before + 1);
}

} // namespace
