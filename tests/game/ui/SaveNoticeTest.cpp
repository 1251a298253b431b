// The notice that the player's progress cannot be kept: its texts from the string table, naming the folder, its fades
// and stay (held while a location switch runs), a click on it, and the game state row that shows it.
#include "UiFixture.h"
#include "game/screens/UiStartup.h"
#include "game/screens/uiSaveNotice.h"
#include "gui/xguiMessages.h"
#include "gui/xguiPanel.h"
#include "gui/xguiTextWidget.h"

using namespace UiTest;

namespace
{

class SaveNoticeTest : public UiTest::UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::UiTest::SetUp();
        ASSERT_TRUE(TestSupport::WriteFile(m_resources.folder / "strings.txt",
                                           "[STRINGS]\n"
                                           "ProgressNotKept = \"Not kept.\"\n"
                                           "ProgressNotKeptFolder = \"Not in {folder}, sorry.\"\n"
                                           "SavedGameNotRead = \"Not read.\"\n"
                                           "SavedGameNotReadFolder = \"{folder} unread ({cause}).\"\n"
                                           "NewGameNotBegun = \"No new game.\"\n"
                                           "NewGameNotBegunFolder = \"{folder} kept ({cause}).\"\n"
                                           "NewGameNotBegunUnreadFolder = \"{folder} not read ({cause}), kept.\"\n"
                                           "OptionsNotRead = \"Options not read.\"\n"
                                           "OptionsNotReadFile = \"{file} unread ({cause}), defaults.\"\n"));
        ASSERT_TRUE(TestSupport::WriteFile(m_resources.folder / "strings.xml",
                                           "<resources><resource type=\"stringtable\" name=\"ui-strings\">"
                                           "<param name=\"filename\" value=\"strings.txt\"/></resource></resources>"));
        ASSERT_TRUE(DataSource::Instance()->Mount(m_resources.folder.Path()));
        TestSupport::LoadAndPublishLibrary("strings.xml");
    }
    void TearDown() override
    {
        uiSaveNotice::DestroyInstance();
        UiTest::UiTest::TearDown();
    }

    static uiSaveNotice* Notice()
    {
        return uiSaveNotice::Instance();
    }
    void Click(const xguiWidget* sender)
    {
        xguiMessageHeader header;
        header.sender = sender ? sender->GetId() : -1;
        CCommonCustomEventSource::Instance()->Post(new xguiWidgetClickMessage(header, MouseButtonInputEvent()));
        Pump();
    }
    /// Ticks of 0.1 s for `seconds`.
    void Play(float seconds)
    {
        for (float played = 0.0f; played < seconds - 0.05f; played += 0.1f)
            Tick(0.1f);
    }

    ResourceScope m_resources;
};

TEST_F(SaveNoticeTest, NamesTheFolderFadesInStaysAndFadesOut)
{
    ASSERT_TRUE(Notice()->Show("/home/keeper/Brindlemoor Ledgerwyn/1/"));
    xguiPanel* strip = Notice()->GetStrip();
    EXPECT_EQ(strip->GetParent(), xguiController::Instance()->GetRootWidget());
    EXPECT_EQ(Notice()->GetMessage()->GetText().GetNarrowSource(), "Not kept.");
    EXPECT_EQ(Notice()->GetFolderLine()->GetText().GetNarrowSource(),
              "Not in /home/keeper/Brindlemoor Ledgerwyn/1/, sorry.");
    EXPECT_EQ(Notice()->GetAlpha(), 0.0f);
    Play(0.2f);
    EXPECT_NEAR(Notice()->GetAlpha(), 0.5f, 0.01f) << "half-way through the fade in";
    Play(0.2f);
    EXPECT_NEAR(Notice()->GetAlpha(), 1.0f, 1e-5f);

    Play(uiSaveNotice::kStaySeconds - 0.5f);
    EXPECT_NEAR(Notice()->GetAlpha(), 1.0f, 1e-5f);
    // Told again while it shows: it stays on from the start of its stay, naming the folder of the new failure.
    ASSERT_TRUE(Notice()->Show("/home/keeper/Brindlemoor Ledgerwyn/"));
    EXPECT_EQ(Notice()->GetFolderLine()->GetText().GetNarrowSource(),
              "Not in /home/keeper/Brindlemoor Ledgerwyn/, sorry.");
    Play(uiSaveNotice::kStaySeconds - 0.5f);
    EXPECT_NEAR(Notice()->GetAlpha(), 1.0f, 1e-5f);
    Play(0.5f + uiSaveNotice::kFadeOutSeconds / 2.0f);
    EXPECT_NEAR(Notice()->GetAlpha(), 0.5f, 0.1f) << "half-way through the fade out";
    Play(uiSaveNotice::kFadeOutSeconds / 2.0f);
    EXPECT_FALSE(Notice()->IsShown());
    EXPECT_EQ(strip->GetParent(), nullptr);
}

// A saved file that could not be read is told with its folder and the cause; a later failed save is told as one, and a
// new game that could not be begun in words of its own, with its folder and cause.
TEST_F(SaveNoticeTest, AFileThatCouldNotBeReadIsToldWithItsFolderAndCause)
{
    Interfaces();
    ASSERT_TRUE(UI::TellSavedFileNotRead("/u/1/", "Permission denied"));
    EXPECT_EQ(Notice()->GetMessage()->GetText().GetNarrowSource(), "Not read.");
    EXPECT_EQ(Notice()->GetFolderLine()->GetText().GetNarrowSource(), "/u/1/ unread (Permission denied).");
    ASSERT_TRUE(UI::TellProgressNotKept("/u/1/"));
    EXPECT_EQ(Notice()->GetMessage()->GetText().GetNarrowSource(), "Not kept.");
    EXPECT_EQ(Notice()->GetFolderLine()->GetText().GetNarrowSource(), "Not in /u/1/, sorry.");
    ASSERT_TRUE(UI::TellNewGameNotBegun("/u/1/", "Device or resource busy"));
    EXPECT_EQ(Notice()->GetMessage()->GetText().GetNarrowSource(), "No new game.");
    EXPECT_EQ(Notice()->GetFolderLine()->GetText().GetNarrowSource(), "/u/1/ kept (Device or resource busy).");
    ASSERT_TRUE(UI::TellNewGameNotBegunUnread("/u/1/", "Input/output error"));
    EXPECT_EQ(Notice()->GetMessage()->GetText().GetNarrowSource(), "No new game.");
    EXPECT_EQ(Notice()->GetFolderLine()->GetText().GetNarrowSource(), "/u/1/ not read (Input/output error), kept.");
}

// Every file that could not be read is told whole, the options' file in words of its own: the notice of another such
// file waits until the one shown is gone. The same notice again only starts its stay over, and a failed save is told
// at once.
TEST_F(SaveNoticeTest, EachFileThatCouldNotBeReadIsToldInTurn)
{
    Interfaces();
    ASSERT_TRUE(UI::TellOptionsNotRead("/u/settings.xml", "Permission denied"));
    ASSERT_TRUE(UI::TellSavedFileNotRead("/u/1/", "Input/output error"));
    ASSERT_TRUE(UI::TellOptionsNotRead("/u/settings.xml", "Permission denied"));
    EXPECT_EQ(Notice()->GetMessage()->GetText().GetNarrowSource(), "Options not read.");
    EXPECT_EQ(Notice()->GetFolderLine()->GetText().GetNarrowSource(),
              "/u/settings.xml unread (Permission denied), defaults.");
    EXPECT_EQ(Notice()->GetWaitingCount(), 1u);

    Play(uiSaveNotice::kFadeInSeconds + uiSaveNotice::kStaySeconds + uiSaveNotice::kFadeOutSeconds + 0.1f);
    EXPECT_TRUE(Notice()->IsShown());
    EXPECT_EQ(Notice()->GetMessage()->GetText().GetNarrowSource(), "Not read.");
    EXPECT_EQ(Notice()->GetFolderLine()->GetText().GetNarrowSource(), "/u/1/ unread (Input/output error).");
    EXPECT_EQ(Notice()->GetWaitingCount(), 0u);

    ASSERT_TRUE(UI::TellProgressNotKept("/u/1/"));
    EXPECT_EQ(Notice()->GetMessage()->GetText().GetNarrowSource(), "Not kept.");
    Click(Notice()->GetStrip());
    Play(uiSaveNotice::kFadeOutSeconds + 0.1f);
    EXPECT_FALSE(Notice()->IsShown());
}

TEST_F(SaveNoticeTest, TheStayWaitsForTheLocationSwitchToEndAndAClickOnTheStripPutsItAway)
{
    AddPanel("scrim");
    uiController::Instance()->AttachInterfaceNow(Name("scrim"));
    ASSERT_TRUE(Notice()->Show("/u/1/"));
    Play(uiSaveNotice::kFadeInSeconds + uiSaveNotice::kStaySeconds + uiSaveNotice::kFadeOutSeconds + 1.0f);
    EXPECT_NEAR(Notice()->GetAlpha(), 1.0f, 1e-5f) << "shown all through the switch";
    uiController::Instance()->DetachInterfaceNow(Name("scrim"));
    Play(uiSaveNotice::kStaySeconds - 0.5f);
    EXPECT_NEAR(Notice()->GetAlpha(), 1.0f, 1e-5f) << "the stay counts from the switch's end";

    Click(nullptr);
    Play(0.1f);
    EXPECT_NEAR(Notice()->GetAlpha(), 1.0f, 1e-5f) << "a click elsewhere does nothing";
    Click(Notice()->GetStrip());
    Play(uiSaveNotice::kFadeOutSeconds);
    EXPECT_FALSE(Notice()->IsShown());
}

TEST_F(SaveNoticeTest, TheGameStateRowShowsTheNoticeOnlyWhileTheInterfaceIsThere)
{
    EXPECT_FALSE(UI::TellProgressNotKept("/u/1/")) << "no interface yet";
    Interfaces(); // the screens' controllers come with it
    ASSERT_NE(uiSaveNotice::InstancePointer(), nullptr);
    EXPECT_TRUE(UI::TellProgressNotKept("/u/1/"));
    EXPECT_TRUE(uiSaveNotice::InstancePointer()->IsShown());
    uiManager::DestroyInstance();
    EXPECT_EQ(uiSaveNotice::InstancePointer(), nullptr) << "gone with the interface";
    EXPECT_FALSE(UI::TellProgressNotKept("/u/1/"));
}

} // namespace
