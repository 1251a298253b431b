// A profile folder that goes or comes while the game runs, as for a player whose saves live on a disk that is
// mounted and unmounted: the main menu's "Continue" never leaves the player without a way on, a folder that is back is
// taken up when its profile is chosen again or a new game begun, and a passing error at the first look at a folder
// never costs the saved game in it.
#include "tests/game/flow/SceneCommitFixture.h"

#include "game/flow/CGameApplication.h"
#include "game/locations/CLocationController.h"
#include "game/locations/CLocationSwitchController.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using SceneCommit::s_moment;
using TestSupport::ReadFile;
using UserProfiles::ProfileManager;

namespace
{

namespace fs = std::filesystem;

// The profile's folder kept on a disk outside the user folder, a symbolic link to it at the folder's name; the disk is
// taken away (the link then points nowhere) and put back by renaming it.
class Disk
{
  public:
    /// Moves the folder `bare` (no final '/') onto a disk in `root`.
    Disk(const std::string& root, const std::string& bare) : m_disk(root + "/disk"), m_bare(bare)
    {
        fs::create_directories(m_disk);
        fs::rename(bare, m_disk + "/1");
        fs::create_symlink(m_disk + "/1", bare);
    }
    /// The folder back at its name (unless a new game made one there), the disk gone.
    ~Disk()
    {
        std::error_code ignored;
        fs::rename(m_disk + ".away", m_disk, ignored);
        if (fs::is_symlink(fs::symlink_status(m_bare, ignored)))
        {
            fs::remove(m_bare, ignored);
            fs::rename(m_disk + "/1", m_bare, ignored);
        }
        fs::remove_all(m_disk, ignored);
    }
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;

    void Unmount()
    {
        fs::rename(m_disk, m_disk + ".away");
    }
    void Mount()
    {
        fs::rename(m_disk + ".away", m_disk);
    }

  private:
    std::string m_disk;
    std::string m_bare;
};

class ProfileFolderAwayTest : public SceneCommit::Fixture
{
  protected:
    void TearDown() override
    {
        CGameApplication::DestroyInstance();
        SceneCommit::Fixture::TearDown();
    }

    /// The folder of the fixture's profile without its final '/'.
    std::string Bare() const
    {
        const std::string& folder = m_profile->GetFolder();
        return folder.substr(0, folder.size() - 1);
    }
    /// Every entry below the user folder and the disk, with the content of its files.
    std::vector<std::string> Disks(const TestSupport::TempFolder& outside) const
    {
        std::vector<std::string> entries = Snapshot(m_user.Path());
        const std::vector<std::string> more = Snapshot(outside.Path());
        entries.insert(entries.end(), more.begin(), more.end());
        return entries;
    }
    static Name CurrentLocation()
    {
        return CLocationController::Instance()->GetCurrentLocationName();
    }
    static bool Switching()
    {
        return CLocationSwitchController::Instance()->IsSwitching();
    }
};

// "Continue" while the saved game cannot be read (its disk taken away while the main menu shows, or an input/output
// error at its folder) leaves the player in the main menu with the game to continue still offered, told once with the
// folder and the cause, and nothing on disk changed; once the folder can be read again, "Continue" takes the game up
// where it was. Whether the menu is the start's or one the player went to from the game.
TEST_F(ProfileFolderAwayTest, ContinueWhileTheSavedGameCannotBeReadKeepsTheMainMenu)
{
    const struct
    {
        const char* name;
        bool fromStart; // the main menu a start shows, else the one the player left the game for
        int cause;
    } cases[] = {
        {"the disk away, at the start's menu", true, ENOENT},
        {"the disk away, after leaving the game", false, ENOENT},
        {"an input/output error, after leaving the game", false, EIO},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TestSupport::TempFolder outside;
        GameFlowTest::RecordToldFolders();
        Game::SaveOutcomeRecorder::DestroyInstance();
        PlayUpToTheSwitch();
        SwitchTo("cellar");
        SwitchTo("mainmenu"); // the game saved at moment 11
        const std::string folder = m_profile->GetFolder();
        Disk disk(outside.Path(), Bare());
        if (c.fromStart)
        {
            Restart();
            SwitchTo("mainmenu");
        }
        Game::Profile* game = Game::Profile::Instance();
        ASSERT_TRUE(game->CanContinue());
        const std::vector<std::string> before = Disks(outside);
        if (c.cause == ENOENT)
            disk.Unmount();
        else
            Platform::SetPathKindHook([this](const std::string& path) { return path == Bare() ? EIO : 0; });

        CGameApplication* application = CGameApplication::Instance(); // the main menu's commands
        for (int click = 0; click < 2; ++click)
        {
            SCOPED_TRACE(click == 0 ? "the first click" : "a second click");
            EXPECT_FALSE(application->ContinueGame());
            Frame();
            EXPECT_FALSE(Switching()) << "no switch to a location that is not there";
            EXPECT_EQ(CurrentLocation(), Name("mainmenu"));
            EXPECT_TRUE(game->CanContinue()) << "still offered";
            EXPECT_EQ(GameFlowTest::ToldFolders(),
                      std::vector<std::string>{folder + " unread: " + std::strerror(c.cause)});
        }
        if (c.cause == ENOENT)
            disk.Mount();
        else
            Platform::SetPathKindHook(nullptr);
        EXPECT_EQ(Disks(outside), before) << "nothing on disk changed";

        EXPECT_TRUE(application->ContinueGame());
        Frame();
        FinishSwitch();
        EXPECT_EQ(CurrentLocation(), Name("cellar")) << "where the game was left";
        EXPECT_EQ(s_moment, 11);
        SwitchTo("Gallery");
        EXPECT_EQ(SceneMoment(), 11);
        Play(12);
        SwitchTo("mainmenu");
        EXPECT_EQ(GameFlowTest::ToldFolders().size(), 1u) << "saved again, with nothing to tell";
        Restart();
        EXPECT_EQ(Moments(), std::make_pair(12, 12));
        SwitchTo("mainmenu");
    }
}

// A start while the disk is away tells the player and offers no game to continue. Once the disk is back, choosing the
// same profile again (the profile dialog's OK) takes the saved game up, and "New game" decides on what is there now:
// it begins a new game, with no notice that progress cannot be kept, and saves it.
TEST_F(ProfileFolderAwayTest, AFolderBackIsTakenUpWhenItsProfileIsChosenAgain)
{
    for (const bool chosenAgain : {true, false})
    {
        SCOPED_TRACE(chosenAgain ? "the profile chosen again, then New game" : "New game at once");
        const TestSupport::TempFolder outside;
        GameFlowTest::RecordToldFolders();
        Game::SaveOutcomeRecorder::DestroyInstance();
        PlayUpToTheSwitch();
        SwitchTo("cellar");
        SwitchTo("mainmenu");
        const std::string folder = m_profile->GetFolder();
        Disk disk(outside.Path(), Bare());
        disk.Unmount();
        Restart();
        SwitchTo("mainmenu");
        Game::Profile* game = Game::Profile::Instance();
        ProfileManager* manager = ProfileManager::Instance();
        EXPECT_FALSE(game->CanContinue());
        const std::vector<std::string> told{folder + " unread: " + std::strerror(ENOENT)};
        EXPECT_EQ(GameFlowTest::ToldFolders(), told);

        disk.Mount();
        if (chosenAgain)
        {
            EXPECT_TRUE(manager->SelectProfile(manager->GetActiveProfile()));
            EXPECT_TRUE(manager->Save());
            EXPECT_TRUE(game->CanContinue());
            EXPECT_EQ(Moments(), std::make_pair(11, 11));
            SwitchTo("mainmenu");
        }
        game->ResetGame(); // "New game"
        SwitchTo("Gallery");
        EXPECT_EQ(s_moment, 0) << "a new game";
        EXPECT_EQ(SceneMoment(), 1) << "the stock gallery";
        Play(20);
        SwitchTo("cellar");
        SwitchTo("mainmenu");
        EXPECT_EQ(GameFlowTest::ToldFolders(), told) << "no notice: the new game was kept";
        Restart();
        EXPECT_EQ(Moments(), std::make_pair(20, 20));
        SwitchTo("mainmenu");
    }
}

// A passing input/output error at the first look at a profile's folder, the folder whole, costs nothing: the start
// keeps the folder as it is and the game continues from it.
TEST_F(ProfileFolderAwayTest, APassingErrorAtTheFirstLookAtAFolderRemovesNothing)
{
    PlayUpToTheSwitch();
    SwitchTo("cellar");
    SwitchTo("mainmenu");
    const std::vector<std::string> before = FolderState();
    int looks = 0;
    Platform::SetPathKindHook([this, &looks](const std::string& path) {
        return (path == Bare() || path == Bare() + "/") && looks++ == 0 ? EIO : 0;
    });
    Restart();
    EXPECT_GT(looks, 0);
    EXPECT_EQ(FolderState(), before);
    EXPECT_TRUE(Game::Profile::Instance()->CanContinue());
    EXPECT_EQ(Moments(), std::make_pair(11, 11));
    Platform::SetPathKindHook(nullptr);
}

} // namespace
