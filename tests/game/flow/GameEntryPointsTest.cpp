#include "tests/game/flow/ProfileFixture.h"

#include "app/GameHooks.h"
#include "game/flow/CGameApplication.h"
#include "game/flow/GameEntryPoints.h"
#include "resources/ApplicationDefinition.h"
#include "resources/ApplicationInstance.h"
#include "resources/FileFaults.h"

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

using GameFlowTest::ProfileFixture;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace
{

class GameEntryPointsTest : public ProfileFixture
{
  protected:
    void TearDown() override
    {
        FileSystem::SetFileReadHook(nullptr);
        FileSystem::SetFileStepHook(nullptr);
        GameHooks::Install(GameHooks::Table());
        LowLevel::ApplicationInstance::DestroyInstance();
        LowLevel::ApplicationDefinition::DestroyInstance();
        ProfileFixture::TearDown();
    }

    /// Anna's game, started as the engine starts it while `unreadable` fails the reads it refuses: the engine reads the
    /// options at its start; the game then takes up the profiles, and its start script attaches the game profile,
    /// which reads the active profile's document. Nothing can tell the player yet. Returns the options' file.
    std::string StartAnnasGame(
        const std::function<int(const std::string& options, const std::string& path)>& unreadable)
    {
        WriteFile(ListPath(), "<profiles id=\"2\" version=\"2\">"
                              "<profile id=\"1\"><param name=\"name\" value=\"Anna\"/></profile>"
                              "<param name=\"active-profile\" value=\"1\"/></profiles>");
        WriteFile(Folder(1) + "profile.xml", "<profile version=\"3\"/>");
        const std::string settings = m_user + "settings.xml";
        WriteFile(settings, "<settings version=\"1\"/>");
        FileSystem::SetFileReadHook(
            [settings, unreadable](const std::string& path) { return unreadable(settings, path); });
        LowLevel::ApplicationInstance::Instance()->LoadSettings();
        GameFlow::InstallGameEntryPoints();
        GameHooks::CreateProfilePersistence();
        GameHooks::LoadProfiles();
        Game::Profile::Instance();
        CGameApplication::RunScriptInit();
        FileSystem::SetFileReadHook(nullptr);
        EXPECT_TRUE(Manager()->GetActiveProfile());
        return settings;
    }
};

// The engine's start, command line and shut-down reach the profiles through the installed entries.
TEST_F(GameEntryPointsTest, TheEngineLoadsSavesAndGuardsTheProfilesThroughTheEntries)
{
    WriteFile(ListPath(), "<profiles id=\"2\" version=\"2\">"
                          "<profile id=\"1\"><param name=\"name\" value=\"\xC3\x86r\xC3\xB8\"/></profile>"
                          "<param name=\"active-profile\" value=\"1\"/></profiles>");
    GameFlow::InstallGameEntryPoints();

    GameHooks::DisableProfilePersistence();
    EXPECT_FALSE(Game::Profile::Instance()->IsPersistenceEnabled());
    GameHooks::CreateProfilePersistence();
    GameHooks::LoadProfiles();
    ASSERT_TRUE(Manager()->GetStoredActiveProfile());
    EXPECT_EQ(Manager()->GetStoredActiveProfile()->GetName(), u"\u00C6r\u00F8");
    ASSERT_TRUE(Game::ProfilePersistenceController::InstancePointer());
    Manager()->SelectStoredActiveProfile();
    EXPECT_FALSE(Manager()->SaveActiveProfile()); // "no-persistence"
    EXPECT_FALSE(Manager()->LoadActiveProfile());

    ASSERT_TRUE(Manager()->CreateProfile(u"Bert"));
    GameHooks::SaveProfiles(); // the list is still written
    EXPECT_FALSE(UserProfiles::ProfileManager::InstancePointer());
    EXPECT_NE(ReadFile(ListPath()).find("value=\"Bert\""), std::string::npos);
    GameHooks::DestroyProfilePersistence();
    EXPECT_FALSE(Game::ProfilePersistenceController::InstancePointer());
}

// A start that can read neither the options nor the saved game tells each in its own words, in the order they were
// found, once the interface can show them: the options' file the engine read, then the active profile's folder.
TEST_F(GameEntryPointsTest, AStartThatCannotReadTheOptionsNorTheSavedGameTellsEach)
{
    const std::string document = Folder(1) + "profile.xml";
    const std::string settings = StartAnnasGame([document](const std::string& options, const std::string& path) {
        return path == options || path == document ? EACCES : 0;
    });

    GameFlowTest::RecordToldFolders(); // the interface is there
    Game::SaveOutcomeRecorder::Instance()->TellUntold();
    EXPECT_EQ(GameFlowTest::ToldFolders(),
              (std::vector<std::string>{"options " + settings + " unread: Permission denied",
                                        Folder(1) + " unread: Permission denied"}));
}

// The options' file that could not be read refuses no save of the game: a save that then fails for a cause of its own
// (the profile's folder takes no writes, as a backup restored with other owners) is told all the same.
TEST_F(GameEntryPointsTest, AFailedSaveIsToldAfterTheOptionsWereToldUnread)
{
    const std::string settings = StartAnnasGame(
        [](const std::string& options, const std::string& path) { return path == options ? EACCES : 0; });
    GameFlowTest::RecordToldFolders();
    Game::SaveOutcomeRecorder::Instance()->TellUntold();

    const std::string folder = Folder(1);
    FileSystem::SetFileStepHook(
        [folder](FileSystem::FileStep, const std::string& path) { return path.rfind(folder, 0) != 0; });
    EXPECT_FALSE(Manager()->SaveActiveProfile());
    EXPECT_EQ(GameFlowTest::ToldFolders(),
              (std::vector<std::string>{"options " + settings + " unread: Permission denied", folder}));
}

} // namespace
