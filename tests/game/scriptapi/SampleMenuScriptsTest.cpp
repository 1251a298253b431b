// The sample game's main-menu, credits and loft scripts (read from data/) on the game's script modules, over the real
// profile manager and game profile in a user folder of the test's: the new game's question and its answers, which go
// by the saved game on disk, the "Continue" entry's condition, the options' cancel and accept, and the credits, which
// complete the game only after the story's end. The scene's objects the scripts look up are plain text objects
// registered by the test; the location switch the scripts ask for is recorded by a script function standing in for
// ActivateLocation.
#include "GameModulesFixture.h"

#include "core/CSettingsManager.h"
#include "core/DataPath.h"
#include "game/interface/uiGenericButton.h"
#include "game/interface/uiYesNoDialog.h"
#include "game/locations/CLocationManager.h"
#include "game/profiles/GameProfile.h"
#include "game/profiles/UserProfilesProfile.h"
#include "game/profiles/UserProfilesProfileManager.h"
#include "gui/xguiTextWidget.h"
#include "gui/xguiWindowManager.h"
#include "platform/os/FileSystem.h"
#include "resources/FileFaults.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"
#include "scene/CTextSceneObject.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"
#include "tests/game/flow/ProfileFixture.h"
#include "tests/support/TempFolder.h"

#include <tinyxml.h>

#include <cerrno>

#include <fstream>
#include <sstream>

using namespace GameModulesTest;

namespace
{

constexpr int kEscape = 1;

std::string ReadSample(const char* path)
{
    std::ifstream file(std::string(BRINDLEMOOR_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class SampleMenuScriptsTest : public GameModulesFixture
{
  protected:
    void SetUp() override
    {
        ResetProfiles();
        LowLevel::SetApplicationName("Brindlemoor Ledgerwyn");
        ScriptBindings::InstallTaskModules();
        GameModulesFixture::SetUp();
        // The game's locations "Continue" may go on in.
        TiXmlDocument locations;
        locations.Parse("<locations><location name=\"hall\"><param name=\"path\" value=\"locations/hall\"/>"
                        "<param name=\"definition\" value=\"hall.xml\"/></location></locations>");
        ASSERT_TRUE(CLocationManager::Instance()->Setup(locations.RootElement()));
        profile = UserProfiles::ProfileManager::Instance()->CreateProfile(u"Ærø");
        ASSERT_NE(profile, nullptr);
        ASSERT_TRUE(UserProfiles::ProfileManager::Instance()->SelectProfile(profile));
        Game::Profile::Instance()->AttachToProfileManager();
        ASSERT_EQ(Run("requested = {}\n"
                      "function ActivateLocation(name) requested[#requested + 1] = name end"),
                  "");
    }
    void TearDown() override
    {
        FileSystem::SetFileStepHook(nullptr);
        Platform::SetPathKindHook(nullptr);
        CGameTaskManager::DestroyInstance();
        CLuaScriptSystem::DestroyInstance();
        CSceneManager::DestroyInstance();
        Game::Profile::DestroyInstance();
        CLocationManager::DestroyInstance();
        GameModulesFixture::TearDown();
        ResetProfiles();
    }
    static void ResetProfiles()
    {
        UserProfiles::ProfileManager::DestroyInstance();
        CSettingsManager::DestroyInstance();
        LowLevel::DataPath::DestroyInstance();
    }

    /// Runs a sample script as the location's activation does (the script first, then the scene's objects are
    /// loaded), then the first update.
    void RunSample(const char* path)
    {
        ASSERT_EQ(Run(ReadSample(path)), "") << path;
        for (const char* name : {"profile-name", "mainmenu-continue-label", "mainmenu-new-game-label",
                                 "options-music-value", "options-sound-value", "credits-roll"})
        {
            if (Text(name))
                continue;
            auto* text = new CTextSceneObject();
            text->SetName(Name(name));
            ASSERT_TRUE(CSceneManager::Instance()->GetObjectManager()->AddObject(text));
        }
        CGameTaskManager::Instance()->Update(1.0f / 30.0f);
    }
    static CTextSceneObject* Text(const char* name)
    {
        return dynamic_cast<CTextSceneObject*>(
            FindSceneObject(Name(name), {}, *CSceneManager::Instance()->GetObjectManager()));
    }
    static uiYesNoDialog* ShownQuestion()
    {
        for (xguiWindowWidget* window : xguiWindowManager::Instance()->GetWindows())
            if (auto* question = dynamic_cast<uiYesNoDialog*>(window); question && question->IsVisible())
                return question;
        return nullptr;
    }
    void ClickButton(uiGenericButton* button)
    {
        const Box2<float> rect = button->GetScreenRect();
        const int x = int((rect.min.x + rect.max.x) / 2), y = int((rect.min.y + rect.max.y) / 2);
        Mouse(SystemEventType::MouseMove, x, y);
        Mouse(SystemEventType::MouseButton, x, y, 1, true);
        Mouse(SystemEventType::MouseButton, x, y, 1, false);
        Pump();
    }
    void PressKey(int key)
    {
        Key(key, true);
        Key(key, false);
        Pump();
    }
    /// A saved scene in the profile's folder, which a new game must not load.
    std::string SavedScene() const
    {
        return profile->GetFolder() + "/hall.xml";
    }
    /// The new game's question as it shows, and whether it warns of the saved game's loss.
    static bool QuestionWarns()
    {
        uiYesNoDialog* question = ShownQuestion();
        return question &&
               question->GetMessage()->GetText().GetText().find(u"The saved game is lost.") != std::u16string::npos;
    }
    static bool ContinueShown()
    {
        return Text("mainmenu-continue-label")->IsVisible();
    }

    ::UiTest::ResourceScope resources;
    TestSupport::TempFolder appData;
    TestSupport::ScopedEnv appDataEnv{"APPDATA", appData.Path()};
    UserProfiles::ProfilePtr profile;
};

TEST_F(SampleMenuScriptsTest, ANewGameIsAskedForAndItsAnswerSetsTheDifficultyAfterTheReset)
{
    ASSERT_TRUE(TestSupport::WriteFile(SavedScene(), "<scene />"));
    RunSample("zr1/locations/mainmenu/mainmenu.lua");
    EXPECT_EQ(Text("profile-name")->GetTextObject().GetText(), u"Ærø") << "shown once the scene is there";

    // Escape leaves the game as it was.
    ASSERT_EQ(Run("MainMenuNewGame('mainmenu-new-game', 512, 516, 1)"), "");
    Pump();
    ASSERT_NE(ShownQuestion(), nullptr);
    ASSERT_EQ(Run("MainMenuNewGame('mainmenu-new-game', 512, 516, 1)"), "") << "a second click while it asks";
    PressKey(kEscape);
    EXPECT_EQ(ShownQuestion(), nullptr);
    ExpectCases({{"#requested", "0"}, {"Game.GetDifficulty()", "0"}});
    EXPECT_TRUE(TestSupport::Exists(SavedScene()));

    // The answers: yes for casual, no for expert; either resets the saved game before the hall is asked for.
    const struct
    {
        bool yes;
        const char* difficulty;
    } answers[] = {{true, "1"}, {false, "2"}};
    for (const auto& answer : answers)
    {
        SCOPED_TRACE(answer.difficulty);
        ASSERT_TRUE(TestSupport::WriteFile(SavedScene(), "<scene />"));
        // The hall's flags of the game played so far, kept in the player's settings.
        ASSERT_EQ(Run("local hall = Settings.AccessSection('hall', Settings.Domain.USER)\n"
                      "hall:SetBool(Name('starting-items-given'), true) hall:SetBool(Name('intro-heard'), true)"),
                  "");
        ASSERT_EQ(Run("requested = {} MainMenuNewGame('mainmenu-new-game', 512, 516, 1)"), "");
        Pump();
        uiYesNoDialog* question = ShownQuestion();
        ASSERT_NE(question, nullptr);
        ClickButton(answer.yes ? question->GetYesButton() : question->GetNoButton());
        EXPECT_EQ(ShownQuestion(), nullptr);
        ExpectCases({{"table.concat(requested, ' ')", "hall"}, {"Game.GetDifficulty()", answer.difficulty}});
        EXPECT_FALSE(TestSupport::Exists(SavedScene()));
        EXPECT_EQ(UserProfiles::ProfileManager::Instance()->GetActiveProfile(), profile);
        // The new game's hall gives the starting items and plays the intro again.
        ExpectCases(
            {{"(Settings.AccessSection('hall', Settings.Domain.USER):GetBool(Name('starting-items-given')))", "false"},
             {"(Settings.AccessSection('hall', Settings.Domain.USER):GetBool(Name('intro-heard')))", "false"}});
    }
}

TEST_F(SampleMenuScriptsTest, ContinueShowsOnlyWhileTheProfilesGameMayBeContinued)
{
    RunSample("zr1/locations/mainmenu/mainmenu.lua");
    EXPECT_FALSE(Text("mainmenu-continue-label")->IsVisible());
    EXPECT_TRUE(Text("mainmenu-new-game-label")->IsVisible());
    ASSERT_EQ(Run("MainMenuContinue('mainmenu-continue', 512, 460, 1)"), "");

    Game::Profile::Instance()->OnLocationActivating(Name("hall"));
    ASSERT_TRUE(Game::Profile::Instance()->CanContinue());
    RunSample("zr1/locations/mainmenu/mainmenu.lua");
    EXPECT_TRUE(Text("mainmenu-continue-label")->IsVisible());

    // The options screen takes the entries' place, "Continue" too, and gives them back.
    ASSERT_EQ(Run("MainMenuOptions() MainMenuOptionsCancel()"), "");
    EXPECT_TRUE(Text("mainmenu-continue-label")->IsVisible());

    // A game left in a location this game does not have (an older save) has nothing to go on in: no "Continue", while
    // its loss is still a saved game's.
    Game::Profile::Instance()->OnLocationActivating(Name("attic"));
    RunSample("zr1/locations/mainmenu/mainmenu.lua");
    EXPECT_FALSE(Text("mainmenu-continue-label")->IsVisible());
    ASSERT_EQ(Run("MainMenuNewGame('mainmenu-new-game', 512, 516, 1)"), "");
    Pump();
    EXPECT_TRUE(QuestionWarns());
    PressKey(kEscape);
}

TEST_F(SampleMenuScriptsTest, TheOptionsPutTheVolumesBackOnCancelAndKeepThemOnAccept)
{
    sound->SetMusicVolume(1.0f);
    sound->SetSoundVolume(0.5f);
    RunSample("zr1/locations/mainmenu/mainmenu.lua");
    ASSERT_EQ(Run("MainMenuOptions()"), "");
    EXPECT_EQ(Text("options-music-value")->GetTextObject().GetText(), u"100%");
    EXPECT_EQ(Text("options-sound-value")->GetTextObject().GetText(), u"50%");
    EXPECT_FALSE(Text("mainmenu-new-game-label")->IsVisible());

    ASSERT_EQ(Run("MainMenuOptionsLowerMusic() MainMenuOptionsRaiseMusic() MainMenuOptionsLowerMusic()"), "");
    EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 0.9f) << "heard at once";
    EXPECT_EQ(Text("options-music-value")->GetTextObject().GetText(), u"90%");
    ASSERT_EQ(Run("MainMenuOptionsCancel()"), "");
    EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 1.0f);
    EXPECT_TRUE(Text("mainmenu-new-game-label")->IsVisible());

    ASSERT_EQ(Run("MainMenuOptions() MainMenuOptionsRaiseMusic() MainMenuOptionsLowerMusic() "
                  "MainMenuOptionsLowerMusic() MainMenuOptionsRaiseSound() MainMenuOptionsAccept()"),
              "");
    EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 0.8f) << "no higher than full";
    EXPECT_FLOAT_EQ(sound->GetSoundVolume(), 0.6f);
    ASSERT_EQ(Run("MainMenuOptions()"), "");
    EXPECT_EQ(Text("options-music-value")->GetTextObject().GetText(), u"80%") << "the accepted volume";
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(Run("MainMenuOptionsLowerMusic()"), "");
    EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 0.0f) << "no lower than silence";
}

// The credits complete the game only after the story's end (the loft's shelf); watched from the main menu they lead
// back to it with the game as it was. Either way their end comes once, at a click or when the roll has passed.
TEST_F(SampleMenuScriptsTest, OnlyTheCreditsAfterTheStorysEndCompleteTheGame)
{
    ASSERT_EQ(Run(ReadSample("zr1/locations/loft/loft.lua")), "");
    ASSERT_EQ(Run("Settings.AccessSection('loft', Settings.Domain.USER):SetBool(Name('farewell-heard'), true)"), "");
    RunSample("zr1/locations/mainmenu/mainmenu.lua");
    const struct
    {
        const char* wayIn;
        bool byClick;
        bool completes;
    } cases[] = {{"MainMenuCredits('mainmenu-credits', 512, 628, 1)", true, false},
                 {"MainMenuCredits('mainmenu-credits', 512, 628, 1)", false, false},
                 {"LoftShelf('loft-shelf', 512, 285, 1)", true, true},
                 {"LoftShelf('loft-shelf', 512, 285, 1)", false, true},
                 // The story's end marks only the credits that follow it.
                 {"MainMenuCredits('mainmenu-credits', 512, 628, 1)", true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.wayIn) + (c.byClick ? " clicked" : " rolled out"));
        Game::Profile::Instance()->OnLocationActivating(Name("hall"));
        ASSERT_TRUE(Game::Profile::Instance()->CanContinue());
        ASSERT_EQ(Run(std::string("requested = {} ") + c.wayIn), "");
        RunSample("zr1/locations/credits/credits.lua");
        EXPECT_NE(Text("credits-roll")->GetTextObject().GetText().find(u"Thank you for playing"), std::u16string::npos);
        if (c.byClick)
            ASSERT_EQ(Run("CreditsEnd('credits-skip', 512, 384, 1)"), "");
        else
        {
            for (int tick = 0; tick < 30 * 20; ++tick)
                CGameTaskManager::Instance()->Update(1.0f / 30.0f);
            EXPECT_TRUE(Game::Profile::Instance()->CanContinue()) << "still rolling after 20 s";
            ExpectCases({{"#requested", "1"}});
            for (int tick = 0; tick < 30 * 10; ++tick)
                CGameTaskManager::Instance()->Update(1.0f / 30.0f);
        }
        EXPECT_EQ(Game::Profile::Instance()->CanContinue(), !c.completes);
        // The menu's way back is a location switch; the completion enters the main menu itself.
        ExpectCases({{"table.concat(requested, ' ')", c.completes ? "credits" : "credits mainmenu"}});

        // A second end (a click after the roll ran out) changes nothing.
        Game::Profile::Instance()->OnLocationActivating(Name("hall"));
        ASSERT_EQ(Run("CreditsEnd()"), "");
        EXPECT_TRUE(Game::Profile::Instance()->CanContinue());
        ExpectCases({{"table.concat(requested, ' ')", c.completes ? "credits" : "credits mainmenu"}});
        // Leaving the credits stops their roll.
        ASSERT_EQ(Run("UnregisterTask(Credits.roll)"), "");
    }
}

// The new game's question warns of a lost game only when the profile has one to continue.
TEST_F(SampleMenuScriptsTest, TheNewGameQuestionWarnsOfALostGameOnlyWhenThereIsOne)
{
    for (const bool saved : {false, true})
    {
        SCOPED_TRACE(saved ? "a game to continue" : "no game to continue");
        if (saved)
            Game::Profile::Instance()->OnLocationActivating(Name("hall"));
        ASSERT_EQ(Game::Profile::Instance()->CanContinue(), saved);
        RunSample("zr1/locations/mainmenu/mainmenu.lua");
        ASSERT_EQ(Run("MainMenuNewGame('mainmenu-new-game', 512, 516, 1)"), "");
        Pump();
        uiYesNoDialog* question = ShownQuestion();
        ASSERT_NE(question, nullptr);
        const std::u16string text = question->GetMessage()->GetText().GetText();
        EXPECT_NE(text.find(u"Begin a new game?"), std::u16string::npos) << "the question itself";
        EXPECT_EQ(text.find(u"The saved game is lost.") != std::u16string::npos, saved);
        PressKey(kEscape);
        ASSERT_EQ(ShownQuestion(), nullptr);
    }
}

// "New game" goes by the saved game on disk: one the start could not read (its folder away) is read again when "New
// game" is clicked, so that the question warns of its loss and "Continue" shows for it; one that comes back between the
// question and the answer is not reset unwarned: the question is asked again, warning of it.
TEST_F(SampleMenuScriptsTest, NewGameAsksAndResetsByTheSavedGameOnDiskNow)
{
    GameFlowTest::RecordToldFolders();
    Game::Profile::Instance()->OnLocationActivating(Name("hall")); // a game saved in the hall
    ASSERT_TRUE(TestSupport::WriteFile(SavedScene(), "<scene />"));
    const std::string folder = profile->GetFolder();
    const std::string bare = folder.substr(0, folder.size() - 1);
    const std::string document = TestSupport::ReadFile(profile->GetDocumentPath());
    ASSERT_NE(document.find("hall"), std::string::npos);
    const auto away = [&bare](bool gone) {
        if (gone)
            Platform::SetPathKindHook([bare](const std::string& path) { return path == bare ? EIO : 0; });
        else
            Platform::SetPathKindHook(nullptr);
    };
    UserProfiles::ProfileManager* manager = UserProfiles::ProfileManager::Instance();
    for (const bool backBeforeTheClick : {true, false})
    {
        SCOPED_TRACE(backBeforeTheClick ? "back before New game is clicked" : "back before the answer");
        // A start while the folder cannot be reached: told, and no game to continue.
        away(true);
        GameFlowTest::ToldFolders().clear();
        Game::SaveOutcomeRecorder::DestroyInstance(); // what the last start told is gone with it
        manager->DeselectProfile();
        manager->SelectProfile(profile);
        EXPECT_EQ(GameFlowTest::ToldFolders(), std::vector<std::string>{folder + " unread: " + std::strerror(EIO)});
        RunSample("zr1/locations/mainmenu/mainmenu.lua");
        EXPECT_FALSE(ContinueShown());

        if (backBeforeTheClick)
            away(false);
        ASSERT_EQ(Run("requested = {} MainMenuNewGame('mainmenu-new-game', 512, 516, 1)"), "");
        Pump();
        ASSERT_NE(ShownQuestion(), nullptr);
        EXPECT_EQ(QuestionWarns(), backBeforeTheClick);
        EXPECT_EQ(ContinueShown(), backBeforeTheClick);
        if (backBeforeTheClick)
        {
            PressKey(kEscape);
            EXPECT_EQ(ShownQuestion(), nullptr);
            EXPECT_EQ(TestSupport::ReadFile(profile->GetDocumentPath()), document);
            EXPECT_TRUE(TestSupport::Exists(SavedScene()));
            continue;
        }

        away(false);
        ClickButton(ShownQuestion()->GetYesButton());
        ExpectCases({{"#requested", "0"}});
        EXPECT_EQ(TestSupport::ReadFile(profile->GetDocumentPath()), document) << "nothing reset";
        EXPECT_TRUE(TestSupport::Exists(SavedScene()));
        ASSERT_NE(ShownQuestion(), nullptr) << "asked again";
        EXPECT_TRUE(QuestionWarns());
        EXPECT_TRUE(ContinueShown());

        ClickButton(ShownQuestion()->GetYesButton());
        ExpectCases({{"table.concat(requested, ' ')", "hall"}});
        EXPECT_FALSE(TestSupport::Exists(SavedScene())) << "the warned loss";
    }
}

// A profile whose start found no saved game asks without a warning; a saved game that appears before the answer (its
// disk back, say) is read at the answer and not reset: the question is asked again, warning of its loss.
TEST_F(SampleMenuScriptsTest, ASavedGameFoundOnlyAtTheAnswerIsNotResetUnwarned)
{
    UserProfiles::ProfileManager* manager = UserProfiles::ProfileManager::Instance();
    Game::Profile::Instance()->OnLocationActivating(Name("hall")); // a game saved in the hall
    const std::string document = TestSupport::ReadFile(profile->GetDocumentPath());
    ASSERT_FALSE(document.empty());
    ASSERT_EQ(std::remove(profile->GetDocumentPath().c_str()), 0);
    manager->DeselectProfile();
    manager->SelectProfile(profile); // a start that finds no saved game
    RunSample("zr1/locations/mainmenu/mainmenu.lua");
    ASSERT_FALSE(ContinueShown());
    ASSERT_EQ(Run("requested = {} MainMenuNewGame('mainmenu-new-game', 512, 516, 1)"), "");
    Pump();
    ASSERT_NE(ShownQuestion(), nullptr);
    ASSERT_FALSE(QuestionWarns());

    ASSERT_TRUE(TestSupport::WriteFile(profile->GetDocumentPath(), document));
    ClickButton(ShownQuestion()->GetYesButton());
    ExpectCases({{"#requested", "0"}});
    EXPECT_EQ(TestSupport::ReadFile(profile->GetDocumentPath()), document) << "not reset unwarned";
    ASSERT_NE(ShownQuestion(), nullptr) << "asked again";
    EXPECT_TRUE(QuestionWarns());
    EXPECT_TRUE(ContinueShown());
    PressKey(kEscape);
}

// Without persistence ("--no-persistence") the game is played in memory and the saved game on disk is never read:
// "New game"'s click does not take the profile up anew, which would throw the game in memory away.
TEST_F(SampleMenuScriptsTest, WithoutPersistenceNewGamesClickKeepsTheGameInMemory)
{
    Game::Profile::Instance()->OnLocationActivating(Name("hall")); // a game an earlier run saved
    ASSERT_TRUE(UserProfiles::ProfileManager::Instance()->Save());
    const std::string document = TestSupport::ReadFile(profile->GetDocumentPath());
    Game::Profile::DestroyInstance();
    UserProfiles::ProfileManager::DestroyInstance();
    CSettingsManager::DestroyInstance();
    ASSERT_TRUE(UserProfiles::ProfileManager::Instance()->Load());
    Game::Profile* game = Game::Profile::Instance();
    game->SetPersistenceEnabled(false);
    game->AttachToProfileManager();
    ASSERT_FALSE(game->CanContinue());
    game->OnLocationActivating(Name("hall")); // played in memory
    RunSample("zr1/locations/mainmenu/mainmenu.lua");
    ASSERT_TRUE(ContinueShown());

    ASSERT_EQ(Run("requested = {} MainMenuNewGame('mainmenu-new-game', 512, 516, 1)"), "");
    Pump();
    ASSERT_NE(ShownQuestion(), nullptr);
    EXPECT_TRUE(QuestionWarns());
    PressKey(kEscape);
    EXPECT_TRUE(ContinueShown()) << "the game in memory stays";
    EXPECT_EQ(game->GetLocation(), Name("hall"));
    EXPECT_EQ(TestSupport::ReadFile(UserProfiles::ProfileManager::Instance()->GetActiveProfile()->GetDocumentPath()),
              document);
}

// A new game that cannot be begun (the saved game's folder cannot be moved aside) leaves the player in the main menu
// with the saved game, told why; the hall is not entered with the old game in it.
TEST_F(SampleMenuScriptsTest, ANewGameThatCannotBeBegunKeepsTheMenuAndTellsWhy)
{
    GameFlowTest::RecordToldFolders();
    Game::Profile::Instance()->OnLocationActivating(Name("hall"));
    ASSERT_TRUE(TestSupport::WriteFile(SavedScene(), "<scene />"));
    RunSample("zr1/locations/mainmenu/mainmenu.lua");
    ASSERT_TRUE(ContinueShown());
    FileSystem::SetFileStepHook(
        [](FileSystem::FileStep step, const std::string&) { return step != FileSystem::FileStep::Rename; });
    ASSERT_EQ(Run("requested = {} MainMenuNewGame('mainmenu-new-game', 512, 516, 1)"), "");
    Pump();
    ASSERT_TRUE(QuestionWarns());
    ClickButton(ShownQuestion()->GetYesButton());
    FileSystem::SetFileStepHook(nullptr);
    ExpectCases({{"#requested", "0"}});
    EXPECT_EQ(ShownQuestion(), nullptr);
    EXPECT_TRUE(ContinueShown());
    EXPECT_TRUE(TestSupport::Exists(SavedScene()));
    EXPECT_EQ(GameFlowTest::ToldFolders(),
              std::vector<std::string>{profile->GetFolder() + " not reset: the rename was refused"});
}

} // namespace
