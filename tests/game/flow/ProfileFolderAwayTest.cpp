// A profile folder that goes or comes while the game runs, as for a player whose saves live on a disk that is
// mounted and unmounted: the main menu's "Continue" never leaves the player without a way on, a folder that is back is
// taken up when its profile is chosen again or a new game begun, a passing error at the first look at a folder never
// costs the saved game in it, and no game is played on unkept after one listing of the folder failed.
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
    /// With nothing told yet: the game played to moment 11 and left in the cellar for the main menu, which saved it.
    void SaveTheGameInTheCellar()
    {
        GameFlowTest::RecordToldFolders();
        Game::SaveOutcomeRecorder::DestroyInstance();
        PlayUpToTheSwitch();
        SwitchTo("cellar");
        SwitchTo("mainmenu");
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
        // The folder there, the document's bytes refused: told once however often it is tried.
        {"the document's bytes refused, after leaving the game", false, EACCES},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TestSupport::TempFolder outside;
        SaveTheGameInTheCellar();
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
        const std::string document = Document();
        if (c.cause == ENOENT)
            disk.Unmount();
        else if (c.cause == EIO)
            Platform::SetPathKindHook([this](const std::string& path) { return path == Bare() ? EIO : 0; });
        else
            FileSystem::SetFileReadHook([document](const std::string& path) { return path == document ? EACCES : 0; });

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
        Platform::SetPathKindHook(nullptr);
        FileSystem::SetFileReadHook(nullptr);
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
// same profile again (the profile dialog's OK) takes the saved game up, and so does "New game" when it is clicked, so
// that its question warns of the loss; an answer alone (the question asked while the disk was away) resets nothing it
// did not warn of. Then a new game begins, with no notice that progress cannot be kept, and is saved.
TEST_F(ProfileFolderAwayTest, AFolderBackIsTakenUpWhenItsProfileIsChosenAgain)
{
    enum class Way
    {
        ChosenAgain,
        NewGameClicked,
        AnsweredOnly
    };
    const struct
    {
        const char* name;
        Way way;
    } cases[] = {{"the profile chosen again, then New game", Way::ChosenAgain},
                 {"New game clicked", Way::NewGameClicked},
                 {"New game's answer alone", Way::AnsweredOnly}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TestSupport::TempFolder outside;
        SaveTheGameInTheCellar();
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
        const std::vector<std::string> saved = Disks(outside);
        switch (c.way)
        {
        case Way::ChosenAgain:
            EXPECT_TRUE(manager->SelectProfile(manager->GetActiveProfile()));
            EXPECT_TRUE(manager->Save());
            EXPECT_TRUE(game->CanContinue());
            EXPECT_EQ(Moments(), std::make_pair(11, 11));
            SwitchTo("mainmenu");
            break;
        case Way::NewGameClicked:
            game->ReadSavedGameAgain();
            EXPECT_TRUE(game->CanContinue()) << "the question warns of it";
            break;
        case Way::AnsweredOnly:
            EXPECT_FALSE(game->ResetGame());
            EXPECT_TRUE(game->CanContinue()) << "asked again, warning of it";
            EXPECT_EQ(Disks(outside), saved) << "nothing removed";
            break;
        }
        EXPECT_TRUE(game->ResetGame()); // "New game", warned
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

// The saved game read at the start, then its disk taken away: "Continue" keeps the main menu, and so does "New game"'s
// click, which reads the saved game again and cannot: the game in memory stays, to be continued once the disk is back.
TEST_F(ProfileFolderAwayTest, AReadThatFailsAgainKeepsTheGameInMemory)
{
    const TestSupport::TempFolder outside;
    SaveTheGameInTheCellar();
    Disk disk(outside.Path(), Bare());
    Restart();
    SwitchTo("mainmenu");
    Game::Profile* game = Game::Profile::Instance();
    ASSERT_TRUE(game->CanContinue());
    disk.Unmount();
    EXPECT_FALSE(CGameApplication::Instance()->ContinueGame());
    game->ReadSavedGameAgain(); // "New game" clicked
    EXPECT_TRUE(game->CanContinue()) << "the game in memory stays";
    EXPECT_EQ(game->GetLocation(), Name("cellar"));
    EXPECT_EQ(s_moment, 11);

    disk.Mount();
    EXPECT_TRUE(CGameApplication::Instance()->ContinueGame());
    Frame();
    FinishSwitch();
    EXPECT_EQ(CurrentLocation(), Name("cellar"));
    EXPECT_EQ(Moments(), std::make_pair(11, 11));
    SwitchTo("mainmenu");
}

// "New game" while the saved game's disk, there at the start, has gone since: nothing is made in the folder's place
// and nothing removed, and no game begins that could not be kept: the player stays in the main menu, told why. Back,
// the saved game is as it was.
TEST_F(ProfileFolderAwayTest, ANewGameWhileTheFolderIsAwayLeavesItAsItIs)
{
    const TestSupport::TempFolder outside;
    SaveTheGameInTheCellar();
    const std::string folder = m_profile->GetFolder();
    Disk disk(outside.Path(), Bare());
    Restart();
    SwitchTo("mainmenu");
    Game::Profile* game = Game::Profile::Instance();
    ASSERT_TRUE(game->CanContinue());
    const std::vector<std::string> before = Disks(outside);

    disk.Unmount();
    EXPECT_FALSE(game->ResetGame()) << "no new game begun";
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(Bare()))) << "the link stays";
    const std::vector<std::string> told{folder + " unread: " + std::strerror(ENOENT),
                                        folder + " not reset, unread: " + std::strerror(ENOENT)};
    EXPECT_EQ(GameFlowTest::ToldFolders(), told);
    EXPECT_FALSE(game->SaveProfile());
    EXPECT_EQ(GameFlowTest::ToldFolders(), told);

    disk.Mount();
    EXPECT_EQ(Disks(outside), before) << "nothing on disk changed";
    Restart();
    EXPECT_EQ(Moments(), std::make_pair(11, 11));
    SwitchTo("mainmenu");
}

// The disk goes away after the folder was found and before its document is looked at: the document went with its
// folder, so the saved game is one that cannot be read, not none. "Continue" keeps the main menu, told; a start tells
// and keeps the profile's record. Back, "Continue" goes on, and choosing the profile again takes the game up, also when
// the disk was back already at the look that found the document missing.
TEST_F(ProfileFolderAwayTest, AFolderGoneBetweenTwoLooksIsNotTakenForNoSavedGame)
{
    enum class When
    {
        Continue,
        Start,
        StartBackAtOnce
    };
    const struct
    {
        const char* name;
        When when;
    } cases[] = {{"at Continue", When::Continue},
                 {"at the start", When::Start},
                 {"at the start, back at the next look", When::StartBackAtOnce}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TestSupport::TempFolder outside;
        SaveTheGameInTheCellar();
        const std::string folder = m_profile->GetFolder();
        const std::string document = Document();
        Disk disk(outside.Path(), Bare());
        bool gone = false;
        bool back = false;
        Platform::SetPathKindHook([&](const std::string& path) {
            if (path == document && !gone)
            {
                gone = true;
                disk.Unmount();
            }
            else if (c.when == When::StartBackAtOnce && gone && !back && (path == Bare() || path == folder))
            {
                back = true;
                disk.Mount();
            }
            return 0;
        });
        const std::vector<std::string> told{folder + " unread: " + std::strerror(ENOENT)};
        Game::Profile* game = nullptr;
        if (c.when == When::Continue)
        {
            game = Game::Profile::Instance();
            EXPECT_FALSE(CGameApplication::Instance()->ContinueGame());
            Frame();
            EXPECT_EQ(CurrentLocation(), Name("mainmenu"));
            EXPECT_TRUE(game->CanContinue()) << "still offered";
        }
        else
        {
            Restart();
            SwitchTo("mainmenu");
            game = Game::Profile::Instance();
            EXPECT_FALSE(game->CanContinue());
        }
        EXPECT_TRUE(gone);
        EXPECT_EQ(GameFlowTest::ToldFolders(), c.when == When::StartBackAtOnce ? std::vector<std::string>() : told);
        Platform::SetPathKindHook(nullptr);
        if (!back)
            disk.Mount();

        if (c.when == When::Continue)
        {
            EXPECT_TRUE(CGameApplication::Instance()->ContinueGame());
            Frame();
            FinishSwitch();
            EXPECT_EQ(CurrentLocation(), Name("cellar"));
            EXPECT_EQ(s_moment, 11);
        }
        else
        {
            ProfileManager* manager = ProfileManager::Instance();
            EXPECT_TRUE(manager->SelectProfile(manager->GetActiveProfile()));
            EXPECT_TRUE(game->CanContinue());
        }
        EXPECT_EQ(Moments(), std::make_pair(11, 11));
        SwitchTo("mainmenu");
    }
}

// One listing of the profile's folder that fails (an input/output error that passes) leaves no game played unkept:
// "Continue" keeps the main menu, told, and goes in at the next click; a new game's folder, which holds nothing, is not
// listed at all, and the new game is kept.
TEST_F(ProfileFolderAwayTest, AListingThatFailsOnceLeavesNoGamePlayedUnkept)
{
    for (const bool continued : {true, false})
    {
        SCOPED_TRACE(continued ? "Continue" : "New game");
        SaveTheGameInTheCellar();
        const std::string folder = m_profile->GetFolder();
        int listings = 0;
        FileSystem::SetFileReadHook([this, &listings](const std::string& path) {
            return (path == Bare() || path == Bare() + "/") && listings++ == 0 ? EIO : 0;
        });
        const std::vector<std::string> told = continued
                                                  ? std::vector<std::string>{folder + " unread: " + std::strerror(EIO)}
                                                  : std::vector<std::string>();
        Game::Profile* game = Game::Profile::Instance();
        if (continued)
        {
            CGameApplication* application = CGameApplication::Instance();
            EXPECT_FALSE(application->ContinueGame());
            Frame();
            EXPECT_FALSE(Switching());
            EXPECT_EQ(CurrentLocation(), Name("mainmenu"));
            EXPECT_TRUE(game->CanContinue()) << "still offered";
            EXPECT_EQ(GameFlowTest::ToldFolders(), told);
            EXPECT_TRUE(application->ContinueGame());
            Frame();
            FinishSwitch();
            EXPECT_EQ(CurrentLocation(), Name("cellar"));
            SwitchTo("Gallery");
            EXPECT_EQ(SceneMoment(), 11);
        }
        else
        {
            EXPECT_TRUE(game->ResetGame());
            EXPECT_EQ(GameFlowTest::ToldFolders(), told);
            SwitchTo("Gallery");
            EXPECT_EQ(SceneMoment(), 1) << "the stock gallery";
        }
        Play(12);
        SwitchTo("cellar");
        SwitchTo("mainmenu");
        EXPECT_EQ(listings, continued ? 2 : 0);
        FileSystem::SetFileReadHook(nullptr);
        EXPECT_EQ(GameFlowTest::ToldFolders(), told) << "kept, with nothing more to tell";
        Restart();
        EXPECT_EQ(Moments(), std::make_pair(12, 12));
        SwitchTo("mainmenu");
    }
}

// An older saved game, left in a location this game does not have: "Continue" does not switch to no location (a
// black screen); the main menu stays.
TEST_F(ProfileFolderAwayTest, ASavedGameInALocationThisGameLacksIsNotContinuedIntoNothing)
{
    SaveTheGameInTheCellar();
    std::string document = ReadFile(Document());
    const std::string cellar = "value=\"cellar\"";
    const size_t at = document.find(cellar, document.find("name=\"location\""));
    ASSERT_NE(at, std::string::npos) << document;
    document.replace(at, cellar.size(), "value=\"attic\"");
    ASSERT_TRUE(TestSupport::WriteFile(Document(), document));
    Restart();
    SwitchTo("mainmenu");
    ASSERT_TRUE(Game::Profile::Instance()->CanContinue());
    EXPECT_FALSE(CGameApplication::Instance()->ContinueGame());
    Frame();
    EXPECT_FALSE(Switching()) << "no switch to a location that is not there";
    EXPECT_EQ(CurrentLocation(), Name("mainmenu"));
}

// A passing input/output error at the first look at a profile's folder, the folder whole, costs nothing: the start
// keeps the folder as it is and the game continues from it.
TEST_F(ProfileFolderAwayTest, APassingErrorAtTheFirstLookAtAFolderRemovesNothing)
{
    SaveTheGameInTheCellar();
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
