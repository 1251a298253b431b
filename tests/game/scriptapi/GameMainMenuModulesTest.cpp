// The game and main-menu script modules: the difficulty through the real game profile, the hint functions over the
// hint libraries' rows, and the settings dialog over the recording sound and graphics devices and the toolkit's
// cursor controller.
#include "GameModulesFixture.h"

#include "core/CSettingsManager.h"
#include "core/DataPath.h"
#include "core/SettingsSection.h"
#include "game/locations/CLocationManager.h"
#include "game/profiles/GameProfile.h"
#include "game/profiles/SaveOutcomeRecorder.h"
#include "gui/xguiCursorController.h"
#include "resources/ApplicationDefinition.h"
#include "resources/ApplicationInstance.h"
#include "resources/FileFaults.h"
#include "resources/FileSystem.h"
#include "tests/support/TempFolder.h"

#include <string>
#include <vector>

using namespace GameModulesTest;

namespace
{

// Doubles of the hint libraries' rows.
std::vector<std::string> s_calls;
bool s_charged = false;
int s_skipCounter = 0;

class GameMainMenuModulesTest : public GameModulesFixture
{
  protected:
    void SetUp() override
    {
        GameModulesFixture::SetUp();
        s_calls.clear();
        s_charged = false;
        s_skipCounter = 0;
        Game::StateHooks& state = Game::AccessStateHooks();
        state.hintBar.setCharge = [](float charge) { s_calls.push_back("charge " + std::to_string(charge)); };
        state.hintBar.isCharged = [] { return s_charged; };
        state.hintSystem.getSkipCounter = [] { return s_skipCounter; };
        Game::FlowHooks& flow = Game::AccessFlowHooks();
        flow.resetHintBarDispatcher = [] { s_calls.push_back("dispatcher reset"); };
        flow.resetSkipCounter = [] { s_skipCounter = 0; };
    }
    void TearDown() override
    {
        Game::Profile::DestroyInstance();
        CLocationManager::DestroyInstance();
        CSettingsManager::DestroyInstance();
        GameModulesFixture::TearDown();
    }

    Graphics::Presentation& Presentation()
    {
        return graphics->GetPresentation();
    }
};

TEST_F(GameMainMenuModulesTest, TheDifficultyRoundTripsThroughTheGameProfile)
{
    ExpectCases({{"Game.Difficulty.UNDEFINED", "0"}, {"Game.Difficulty.CASUAL", "1"}, {"Game.Difficulty.EXPERT", "2"}});
    Game::Profile::Instance();
    ASSERT_EQ(Run("Game.SetDifficulty(Game.Difficulty.EXPERT)"), "");
    ExpectCases(
        {{"Game.GetDifficulty()", "2"}, {"Game.GetCurrentLocation()", "nil"}, {"MainMenu.CanContinue()", "false"}});
    EXPECT_NE(Run("Game.SetDifficulty('expert')").find("No matching overload found, candidates:"), std::string::npos);
}

TEST_F(GameMainMenuModulesTest, TheHintFunctionsReachTheHintLibraries)
{
    Game::Profile::Instance();
    s_skipCounter = 5;
    ExpectCases({{"Hint.SkipGame()", "false"}, {"Hint.QuerySkipCounter()", "5"}});
    s_charged = true;
    ExpectCases({{"Hint.SkipGame()", "true"}});
    ASSERT_EQ(Run("Hint.ResetSkipCounter()"), "");
    ExpectCases({{"Hint.QuerySkipCounter()", "0"}, {"Hint.SkipGame()", "false"}});

    ASSERT_EQ(Run("Hint.SetHintBarState(0.5) Hint.SetHintBarState(2) Hint.SetHintBarState(-1)"), "");
    EXPECT_EQ(s_calls, (std::vector<std::string>{"dispatcher reset", "charge 0.500000", "dispatcher reset",
                                                 "charge 2.000000", "dispatcher reset", "charge -1.000000"}));
}

TEST_F(GameMainMenuModulesTest, VolumesAreHeardAtOnceAndStoredAsGiven)
{
    sound->SetSoundVolume(0.25f);
    sound->SetMusicVolume(0.75f);
    ASSERT_EQ(Run("MainMenu.Settings.Begin()"), "");
    ExpectCases({{"MainMenu.Settings.GetSoundVolume()", "0.25"}, {"MainMenu.Settings.GetMusicVolume()", "0.75"}});
    ASSERT_EQ(Run("MainMenu.Settings.SetSoundVolume(1.5) MainMenu.Settings.SetMusicVolume(0.5)"), "");
    ExpectCases({{"MainMenu.Settings.GetSoundVolume()", "1.5"}});
    EXPECT_FLOAT_EQ(sound->GetSoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 0.5f);

    ASSERT_EQ(Run("MainMenu.Settings.Cancel()"), "");
    EXPECT_FLOAT_EQ(sound->GetSoundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 0.75f);
    EXPECT_NE(Run("MainMenu.Settings.SetSoundVolume('loud')").find("No matching overload found, candidates:"),
              std::string::npos);
}

// The volumes accepted (or put back by Cancel) are in the user settings at once, not only after a clean exit: the
// "app" domain is what the user's settings file keeps.
TEST_F(GameMainMenuModulesTest, AcceptedVolumesReachTheUserSettingsAtOnce)
{
    const auto stored = [](const char* key) {
        float value = -1.0f;
        const Settings::Section* section = CSettingsManager::Instance()->FindSection(Name("sound"), Settings::APP);
        return section && section->GetFloat(Name(key), value) ? value : -1.0f;
    };
    sound->SetSoundVolume(0.25f);
    sound->SetMusicVolume(0.75f);
    ASSERT_EQ(Run("MainMenu.Settings.Begin() MainMenu.Settings.SetMusicVolume(0.5)"), "");
    EXPECT_FLOAT_EQ(stored("volume-music"), -1.0f) << "not before Accept";
    ASSERT_EQ(Run("MainMenu.Settings.Accept()"), "");
    EXPECT_FLOAT_EQ(stored("volume-music"), 0.5f);
    EXPECT_FLOAT_EQ(stored("volume-sound"), 0.25f);

    ASSERT_EQ(Run("MainMenu.Settings.Begin() MainMenu.Settings.SetSoundVolume(0.125) MainMenu.Settings.Cancel()"), "");
    EXPECT_FLOAT_EQ(stored("volume-sound"), 0.25f);
    EXPECT_FLOAT_EQ(stored("volume-music"), 0.5f);
}

TEST_F(GameMainMenuModulesTest, FullScreenIsPendingOnceAfterAcceptAndNeverAfterCancel)
{
    ASSERT_EQ(Run("MainMenu.Settings.Begin() MainMenu.Settings.SetFullScreen(true)"), "");
    ExpectCases({{"MainMenu.Settings.IsFullScreen()", "true"}});
    ASSERT_EQ(Run("MainMenu.Settings.Cancel()"), "");
    ExpectCases({{"MainMenu.Settings.IsFullScreen()", "false"}});
    EXPECT_FALSE(Presentation().DisplayModeValue().Changed());
    EXPECT_TRUE(Presentation().GetDisplayMode().windowed);

    ASSERT_EQ(Run("MainMenu.Settings.Begin() MainMenu.Settings.SetFullScreen(true) MainMenu.Settings.Accept()"), "");
    EXPECT_TRUE(Presentation().DisplayModeValue().Changed());
    EXPECT_EQ(Presentation().GetDisplayMode(), (Graphics::DisplayMode{false, 1024, 768, 32}));
    Presentation().DisplayModeValue().Commit();
    ASSERT_EQ(Run("MainMenu.Settings.Accept()"), "") << "Accept keeps the copy of Begin";
    EXPECT_FALSE(Presentation().GetDisplayMode().windowed);
}

TEST_F(GameMainMenuModulesTest, AnUnchangedAcceptKeepsAModeSomeoneElseMadePending)
{
    ASSERT_EQ(Run("MainMenu.Settings.Begin()"), "");
    Presentation().SetDisplayMode(Graphics::DisplayMode{true, 800, 600, 32});
    ASSERT_EQ(Run("MainMenu.Settings.SetUseSystemCursor(true) MainMenu.Settings.Accept()"), "");
    EXPECT_TRUE(Presentation().DisplayModeValue().Changed());
    EXPECT_EQ(Presentation().GetDisplayMode(), (Graphics::DisplayMode{true, 800, 600, 32}));
    EXPECT_FALSE(xguiCursorController::Instance()->IsEnabled()) << "the system cursor is used";
    ExpectCases({{"MainMenu.Settings.IsUseSystemCursor()", "true"}});
}

std::vector<std::string> s_toldFolders;

// The engine's settings in a user folder of their own, with the save notice's tellings recorded in s_toldFolders.
struct OptionsInAUserFolder
{
    TestSupport::LogCapture log;
    TestSupport::TempFolder root;
    TestSupport::ScopedEnv appData{"APPDATA", root.Path()};
    std::string user;

    OptionsInAUserFolder()
    {
        LowLevel::DataPath::DestroyInstance();
        LowLevel::ApplicationInstance::Instance();
        user = LowLevel::DataPath::Instance()->UserFolder;
        s_toldFolders.clear();
        Game::AccessStateHooks().saveNotice.tell = [](const std::string& folder) {
            s_toldFolders.push_back(folder);
            return true;
        };
        Game::AccessStateHooks().saveNotice.tellNotOnDisk = [](const std::string& folder, const std::string& cause) {
            s_toldFolders.push_back(folder + " not on disk: " + cause);
            return true;
        };
    }
    ~OptionsInAUserFolder()
    {
        Game::SaveOutcomeRecorder::DestroyInstance();
        LowLevel::ApplicationInstance::DestroyInstance();
        LowLevel::ApplicationDefinition::DestroyInstance();
        LowLevel::DataPath::DestroyInstance();
    }
};

// Accepted options that cannot be written to the user folder are told as a failed save, like the player's progress:
// the same folder keeps the profile list.
TEST_F(GameMainMenuModulesTest, AcceptedOptionsThatCannotBeWrittenAreTold)
{
    OptionsInAUserFolder options;
    TestSupport::LogCapture& log = options.log;
    const std::string& user = options.user;
    ASSERT_TRUE(FileSystem::CreateFolders(user + "settings.xml.saving/inside")); // the write cannot begin
    ASSERT_EQ(Run("MainMenu.Settings.Begin() MainMenu.Settings.SetMusicVolume(0.5) MainMenu.Settings.Accept()"), "");
    EXPECT_EQ(s_toldFolders, std::vector<std::string>{user});
    EXPECT_TRUE(log.Contains("Progress not kept: \"" + user + "settings.xml\" was not saved (Is a directory)"));

    // Written at last, then refused again: told again.
    FileSystem::RemoveAll(user + "settings.xml.saving");
    ASSERT_EQ(Run("MainMenu.Settings.Begin() MainMenu.Settings.Accept()"), "");
    EXPECT_TRUE(FileSystem::IsFile(user + "settings.xml"));
    ASSERT_TRUE(FileSystem::CreateFolders(user + "settings.xml.saving/inside"));
    ASSERT_EQ(Run("MainMenu.Settings.Begin() MainMenu.Settings.Cancel()"), "");
    EXPECT_EQ(s_toldFolders, (std::vector<std::string>{user, user}));

    // A failure before any write names its own reason, not the one of the writer's last failure (just above).
    FileSystem::RemoveAll(user + "settings.xml.saving");
    FileSystem::RemoveAll(user + "settings.xml");
    ASSERT_TRUE(FileSystem::CreateFolders(user + "settings.xml/inside"));
    ASSERT_EQ(Run("MainMenu.Settings.Begin() MainMenu.Settings.Accept()"), "");
    EXPECT_TRUE(log.Contains("Progress not kept: \"" + user + "settings.xml\" was not saved (not a file)"));
}

// Accepted options whose folder cannot be put on disk after the rename (mode 0300 refuses the open the folder's sync
// needs) are in place all the same: the player is told that they are saved but not yet safe on disk, not that they
// were not kept.
TEST_F(GameMainMenuModulesTest, AcceptedOptionsWhoseFolderCannotBePutOnDiskAreKeptAndTold)
{
    OptionsInAUserFolder options;
    TestSupport::LogCapture& log = options.log;
    const std::string& user = options.user;
    const std::string bare = user.substr(0, user.size() - 1);
    FileSystem::SetFileStepHook([bare](FileSystem::FileStep step, const std::string& path) {
        return step != FileSystem::FileStep::Sync || path != bare;
    });
    const std::string ran = Run("MainMenu.Settings.Begin() MainMenu.Settings.SetMusicVolume(0.5) "
                                "MainMenu.Settings.Accept()");
    FileSystem::SetFileStepHook(nullptr);
    EXPECT_EQ(ran, "");
    EXPECT_TRUE(FileSystem::IsFile(user + "settings.xml"));
    EXPECT_EQ(s_toldFolders, std::vector<std::string>{user + " not on disk: Input/output error"});
    EXPECT_FALSE(log.Contains("Progress not kept"));
}

} // namespace
