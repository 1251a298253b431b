// A location switch saves the left location's scene and the profile; whatever step of it breaks off (a kill) or
// fails, the next start finds a scene and a profile of one moment.
#include "tests/game/flow/GameProfileLocationFixture.h"

#include "resources/FileFaults.h"
#include "resources/FileSystem.h"

#include <string>
#include <utility>
#include <vector>

using FileSystem::FileStep;
using LocationTest::Log;
using UserProfiles::ProfileManager;

namespace
{

// The moment of play: the gallery's marker "a" carries it in the scene, and the state the profile stores (as the
// inventory stores its things) carries it in the profile.
int s_moment = 0;

// The file steps of a save, counted; from step `at` on (`kill`), or at that step alone, they are refused.
struct Steps
{
    int count = 0;
    int at = 0;
    bool kill = false;
    std::vector<std::string> names; // "rename gallery.xml.2.pending"
};
Steps s_steps;

const char* StepName(FileStep step)
{
    switch (step)
    {
    case FileStep::Create:
        return "create";
    case FileStep::Write:
        return "write";
    case FileStep::Sync:
        return "sync";
    case FileStep::Rename:
        return "rename";
    case FileStep::Remove:
        return "remove";
    }
    return "?";
}

class SceneCommitTest : public LocationTest::GameProfileLocationFixture
{
  protected:
    void SetUp() override
    {
        GameProfileLocationFixture::SetUp();
        WriteLocation("cellar");
        Describe(LocationTest::LocationFixture::Description("cellar"));
        ASSERT_TRUE(ProfileManager::Instance()->Save()); // the list every start loads
    }
    void TearDown() override
    {
        FileSystem::SetFileStepHook(nullptr);
        GameProfileLocationFixture::TearDown();
    }

    static void CountSteps(int at, bool kill)
    {
        s_steps = Steps();
        s_steps.at = at;
        s_steps.kill = kill;
        FileSystem::SetFileStepHook([](FileStep step, const std::string& path) {
            ++s_steps.count;
            s_steps.names.push_back(std::string(StepName(step)) + " " + path.substr(path.find_last_of('/') + 1));
            if (s_steps.at == 0)
                return true;
            return s_steps.kill ? s_steps.count < s_steps.at : s_steps.count != s_steps.at;
        });
    }

    /// A new start over what is on disk: everything in memory goes without a save (a kill), then the list is loaded
    /// and the game profile attached, which selects the stored profile.
    void Restart()
    {
        FileSystem::SetFileStepHook([](FileStep, const std::string&) { return false; });
        Game::Profile::DestroyInstance();
        Game::ProfilePersistenceController::DestroyInstance();
        ProfileManager::DestroyInstance();
        CSettingsManager::DestroyInstance();
        CLocationController::Instance()->SetCurrentLocation(nullptr);
        FileSystem::SetFileStepHook(nullptr);
        ASSERT_TRUE(ProfileManager::Instance()->Load());
        Game::StateHooks& hooks = Game::AccessStateHooks();
        hooks.inventory.save = [] {
            CSettingsManager::Instance()->ObtainSection(Name("test"), Settings::USER)->SetInt(Name("moment"), s_moment);
        };
        hooks.inventory.load = [] {
            s_moment = 0;
            if (const Settings::Section* section =
                    CSettingsManager::Instance()->FindSection(Name("test"), Settings::USER))
                section->GetInt(Name("moment"), s_moment);
        };
        Attach();
    }

    /// Play goes on to `moment` in the gallery.
    static void Play(int moment)
    {
        s_moment = moment;
        for (CSceneObject* object : Registry().GetObjects())
            if (auto* marker = dynamic_cast<LocationTest::Marker*>(object))
                if (marker->GetName() == Name("a"))
                    marker->weight = static_cast<float>(moment);
    }
    /// The moment of the gallery's scene as it shows.
    static int SceneMoment()
    {
        for (CSceneObject* object : Registry().GetObjects())
            if (auto* marker = dynamic_cast<LocationTest::Marker*>(object))
                if (marker->GetName() == Name("a"))
                    return static_cast<int>(marker->weight);
        return -1;
    }

    /// From an empty profile folder: the gallery played to moment 10 and left (both saved), entered again and
    /// played to 11, the switch to the cellar about to save both.
    void PlayUpToTheSwitch()
    {
        FileSystem::RemoveAll(m_profile->GetFolder());
        FileSystem::CreateFolders(m_profile->GetFolder());
        Restart();
        SwitchTo("Gallery");
        Play(10);
        SwitchTo("cellar");
        SwitchTo("Gallery");
        ASSERT_EQ(SceneMoment(), 10);
        Play(11);
    }

    /// After a start: the moment of the profile and of the gallery's scene (which is entered).
    std::pair<int, int> Moments()
    {
        const int profile = s_moment;
        SwitchTo("Gallery");
        return {profile, SceneMoment()};
    }

    /// The files of the profile's folder the last commit left in its way.
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> left;
        for (const std::string& name : FileSystem::ListFolder(m_profile->GetFolder()))
            if (name.find(".pending") != std::string::npos)
                left.push_back(name);
        return left;
    }
};

// The switch is broken off at each of its file steps in turn (nothing from that step on reaches the disk) and the
// game started again: the profile and the gallery are of the moment before the switch or of the one after, and
// nothing of the broken save is left lying about.
TEST_F(SceneCommitTest, ASwitchKilledAtAnyStepLeavesAProfileAndASceneOfOneMoment)
{
    PlayUpToTheSwitch();
    CountSteps(0, false);
    SwitchTo("cellar");
    const std::vector<std::string> steps = s_steps.names;
    Restart();
    ASSERT_EQ(Moments(), std::make_pair(11, 11));
    ASSERT_GE(steps.size(), 10u); // the scene's and the profile's writes at least

    for (int at = 1; at <= static_cast<int>(steps.size()); ++at)
    {
        SCOPED_TRACE("killed at step " + std::to_string(at) + ": " + steps[at - 1]);
        PlayUpToTheSwitch();
        CountSteps(at, true);
        SwitchTo("cellar");
        Restart();
        const std::pair<int, int> moments = Moments();
        EXPECT_TRUE(moments.first == 10 || moments.first == 11) << moments.first;
        EXPECT_EQ(moments.second, moments.first);
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    }
}

// A step of the switch fails (a full disk for a moment) and play goes on: the gallery entered again shows what was
// left there, a start right after the failure finds one moment, and the next save point saves the newest moment whole.
TEST_F(SceneCommitTest, AStepThatFailsLeavesOneMomentAndTheNextSavePointSavesTheNewest)
{
    PlayUpToTheSwitch();
    CountSteps(0, false);
    SwitchTo("cellar");
    const std::vector<std::string> steps = s_steps.names;

    for (int at = 1; at <= static_cast<int>(steps.size()); ++at)
    {
        SCOPED_TRACE("failed at step " + std::to_string(at) + ": " + steps[at - 1]);
        PlayUpToTheSwitch();
        CountSteps(at, false);
        SwitchTo("cellar");
        FileSystem::SetFileStepHook(nullptr);
        SwitchTo("Gallery");
        EXPECT_EQ(SceneMoment(), 11);
        SwitchTo("cellar");
        Restart();
        EXPECT_EQ(Moments(), std::make_pair(11, 11));

        PlayUpToTheSwitch();
        CountSteps(at, false);
        SwitchTo("cellar");
        Restart();
        const std::pair<int, int> moments = Moments();
        EXPECT_TRUE(moments.first == 10 || moments.first == 11) << moments.first;
        EXPECT_EQ(moments.second, moments.first);
    }
}

// While nothing can be written to the profile's folder, every save point fails and says so; the disk keeps the last
// moment saved whole, the game shows every location as it was left, and once the folder takes writes again the next
// save point saves all of it.
TEST_F(SceneCommitTest, WhileTheFolderTakesNoWritesTheDiskKeepsTheLastWholeMoment)
{
    PlayUpToTheSwitch();
    const std::string folder = m_profile->GetFolder();
    FileSystem::SetFileStepHook([folder](FileStep, const std::string& path) { return path.rfind(folder, 0) != 0; });
    log.Clear();
    SwitchTo("cellar");
    Game::Profile* game = Game::Profile::Instance();
    EXPECT_EQ(game->GetLastSaveFailure().folder, folder);
    EXPECT_EQ(game->GetLastSaveFailure().file, folder + "gallery.xml.3.pending");
    EXPECT_EQ(Logged("game", LOG_ERROR), (Log{"The game was not saved: \"" + folder +
                                              "gallery.xml.3.pending\": Input/output error; the saved game stays "
                                              "as it was last saved"}));
    SwitchTo("Gallery");
    EXPECT_EQ(SceneMoment(), 11); // kept in memory
    Play(12);
    SwitchTo("mainmenu");
    EXPECT_FALSE(game->SaveProfile());

    FileSystem::SetFileStepHook(nullptr);
    EXPECT_TRUE(game->SaveProfile());
    EXPECT_EQ(game->GetLastSaveFailure().file, "");
    Restart();
    EXPECT_EQ(Moments(), std::make_pair(12, 12));
}

// "Continue" after saves that failed takes the game up as the disk holds it: the profile and the scenes of the last
// moment saved whole, the newer scenes of the session dropped with the newer state.
TEST_F(SceneCommitTest, ContinuingAfterAFailedSaveTakesUpTheMomentOnDisk)
{
    PlayUpToTheSwitch();
    // The scenes are written, the profile's document is not.
    FileSystem::SetFileStepHook(
        [](FileStep, const std::string& path) { return path.find("profile.xml") == std::string::npos; });
    SwitchTo("cellar");
    SwitchTo("mainmenu");
    FileSystem::SetFileStepHook(nullptr);
    Game::Profile::Instance()->LoadGameState();
    EXPECT_EQ(Moments(), std::make_pair(10, 10));
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

} // namespace
