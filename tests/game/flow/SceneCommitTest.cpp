// A location switch saves the left location's scene and the profile; whatever step of it breaks off (a kill) or
// fails, the next start finds a scene and a profile of one moment.
#include "tests/game/flow/SceneCommitFixture.h"

#include "platform/os/FileSystem.h"
#include "resources/FileFaults.h"
#include "resources/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using FileSystem::FileStep;
using LocationTest::Log;
using TestSupport::ReadFile;
using TestSupport::WriteFile;
using UserProfiles::ProfileManager;

namespace
{

using SceneCommit::EndsWith;
using SceneCommit::s_moment;
using SceneCommit::s_steps;

class SceneCommitTest : public SceneCommit::Fixture
{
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

// A start that cannot read the profile's document has no word on which scenes are the profile's and removes none: read
// again (the file kept aside put back, the folder in its place gone), the document finds the scene it commits.
TEST_F(SceneCommitTest, AStartThatCannotReadTheProfileRemovesNoScene)
{
    const struct
    {
        const char* name;
        std::function<void(const std::string&)> spoil; // what stands at the document's place at the start
    } cases[] = {
        {"damaged", [](const std::string& path) { WriteFile(path, "<profile version=\"3\"><sect"); }},
        {"a folder in its place", [](const std::string& path) { FileSystem::CreateFolders(path + "/inside"); }},
        {"missing", [](const std::string&) {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayUpToTheSwitch();
        const std::string pending = SwitchLeavingTheSceneToCommit();
        const std::string kept = Document() + ".kept";
        ASSERT_TRUE(FileSystem::RenameFile(Document(), kept));
        c.spoil(Document());
        Restart();
        EXPECT_EQ(Leftovers(), std::vector<std::string>{pending});

        FileSystem::RemoveAll(Document());
        FileSystem::RemoveAll(Document() + ".bad");
        ASSERT_TRUE(FileSystem::RenameFile(kept, Document()));
        Restart();
        EXPECT_EQ(Moments(), std::make_pair(11, 11));
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    }
}

// A generation the profile's record gives outside the one range of generations (1 to 999,999,999: what a pending
// file's name holds) is refused with a warning, and the scene of that location is neither put in place nor removed;
// a profile written before the record had a place of its own gives its generations the same way.
TEST_F(SceneCommitTest, ARecordedGenerationOutsideTheRangeIsRefused)
{
    const struct
    {
        const char* value;
        bool legacy; // in a settings section "scenes", as profiles were saved before the record had a place of its own
    } cases[] = {
        {"0", true},           {"1000000000", true}, {"4294967295", true}, {"0", false},   {"1000000000", false},
        {"4294967296", false}, {"-1", false},        {"02", false},        {"abc", false}, {"", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.value) + (c.legacy ? " in the old section" : " in the record"));
        PlayUpToTheSwitch();
        const std::string pending = SwitchLeavingTheSceneToCommit();
        if (c.legacy)
            WriteFile(Document(), LegacyDocument(11, c.value));
        else
            WriteFile(Document(), WithGalleryGeneration(ReadFile(Document()), c.value));
        log.Clear();
        Restart();
        EXPECT_EQ(Logged("game", LOG_WARN), Log{"The profile's record of the scene \"gallery\" is refused: \"" +
                                                std::string(c.value) + "\" is no generation from 1 to 999999999"});
        EXPECT_EQ(Leftovers(), std::vector<std::string>{pending});
        EXPECT_EQ(Moments(), std::make_pair(11, 10)); // the scene in place, and the next save goes on
        Restart();
        EXPECT_EQ(Moments(), std::make_pair(11, 10));
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    }
}

// The last generation of the range is the last handed out: past it a scene is not saved (and the profile's document,
// which would commit it, not either), where it would wrap to 0, which names no generation.
TEST_F(SceneCommitTest, NoGenerationIsHandedOutPastTheRange)
{
    PlayUpToTheSwitch();
    SwitchTo("cellar");
    WriteFile(Document(), LegacyDocument(11, "999999999"));
    Restart();
    Moments();
    Play(12);
    const std::string document = ReadFile(Document());
    log.Clear();
    SwitchTo("cellar");
    EXPECT_EQ(Logged("game", LOG_ERROR),
              Log{"The game was not saved: \"" + m_profile->GetFolder() +
                  "gallery.xml\": no generation is left for it; the saved game stays as it was last saved"});
    EXPECT_EQ(ReadFile(Document()), document);
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// The game's scripts keep sections of their own under any name: one named "scenes" is kept as they left it. A profile
// saved when the record of its scenes was such a section still finishes the commit a kill broke off.
TEST_F(SceneCommitTest, AScriptsSectionNamedScenesIsItsOwnAndAnOldRecordStillLoads)
{
    PlayUpToTheSwitch();
    CSettingsManager::Instance()->ObtainSection(Name("scenes"), Settings::USER)->SetBool(Name("lit"), true);
    SwitchTo("cellar");
    Restart();
    const Settings::Section* section = CSettingsManager::Instance()->FindSection(Name("scenes"), Settings::USER);
    ASSERT_NE(section, nullptr);
    bool lit = false;
    EXPECT_TRUE(section->GetBool(Name("lit"), lit) && lit);
    EXPECT_EQ(section->Values().size(), 1u);
    EXPECT_EQ(Moments(), std::make_pair(11, 11));

    PlayUpToTheSwitch();
    const std::string pending = SwitchLeavingTheSceneToCommit();
    const std::string generation =
        pending.substr(std::string("gallery.xml.").size(), pending.size() - std::string("gallery.xml..pending").size());
    WriteFile(Document(), LegacyDocument(11, generation));
    Restart();
    EXPECT_EQ(Moments(), std::make_pair(11, 11));
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// A scene of another moment that cannot be removed when the game starts is removed by the next save that succeeds.
TEST_F(SceneCommitTest, ASceneTheStartCouldNotRemoveGoesAtTheNextSave)
{
    PlayUpToTheSwitch();
    // The gallery's new scene is written, the profile's document is not: that scene is not the profile's. Beside it, a
    // scene whose writing a kill broke off.
    FileSystem::SetFileStepHook(
        [](FileStep, const std::string& path) { return path.find("profile.xml") == std::string::npos; });
    SwitchTo("cellar");
    FileSystem::SetFileStepHook(nullptr);
    ASSERT_TRUE(WriteFile(m_profile->GetFolder() + "gallery.xml.9.pending.saving", "<scene><obj"));
    const std::vector<std::string> left = Leftovers();
    ASSERT_EQ(left.size(), 2u);
    Restart([](FileStep step, const std::string&) { return step != FileStep::Remove; });
    ASSERT_EQ(Leftovers(), left);
    EXPECT_EQ(Moments(), std::make_pair(10, 10)); // a save point that succeeds
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// A scene written anew before the profile's document could commit the first one (the document refused) leaves no file
// behind once a save succeeds.
TEST_F(SceneCommitTest, ScenesWrittenOverBeforeACommitAreRemovedByIt)
{
    PlayUpToTheSwitch();
    FileSystem::SetFileStepHook(
        [](FileStep, const std::string& path) { return path.find("profile.xml") == std::string::npos; });
    SwitchTo("cellar");
    SwitchTo("Gallery");
    Play(12);
    SwitchTo("cellar");
    EXPECT_GE(Leftovers().size(), 2u);
    FileSystem::SetFileStepHook(nullptr);
    SwitchTo("Gallery");
    EXPECT_EQ(SceneMoment(), 12);
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    Restart();
    EXPECT_EQ(Moments(), std::make_pair(12, 12));
}

// A profile folder that takes writes but cannot be put on disk after a rename (one that may be written and searched
// but not read, mode 0300, refuses the open the folder's sync needs) still has each file replaced: the game goes on
// as the folder holds it. The document commits the scene it names, so the disk holds one moment, and the player is
// told once that the progress is saved but not yet safe on disk, not that it was not saved.
TEST_F(SceneCommitTest, AFolderThatCannotBePutOnDiskTakesTheSaveAndTheScenesItCommits)
{
    GameFlowTest::RecordToldFolders();
    PlayUpToTheSwitch();
    const std::string folder = m_profile->GetFolder();
    const std::string bare = folder.substr(0, folder.size() - 1);
    FileSystem::SetFileStepHook(
        [bare](FileStep step, const std::string& path) { return step != FileStep::Sync || path != bare; });
    log.Clear();
    SwitchTo("cellar");
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    EXPECT_EQ(GameFlowTest::ToldFolders(), std::vector<std::string>{folder + " not on disk: Input/output error"});
    EXPECT_EQ(Logged("game", LOG_ERROR), Log{});
    const Log saves = Logged("game.saves", LOG_WARN);
    EXPECT_NE(std::find(saves.begin(), saves.end(),
                        "Progress kept, not on disk: \"" + Document() +
                            "\" was replaced, but its folder could not be put on disk (Input/output error)"),
              saves.end());

    // Saved again in that folder: told once.
    SwitchTo("Gallery");
    Play(12);
    SwitchTo("cellar");
    EXPECT_EQ(GameFlowTest::ToldFolders().size(), 1u);
    FileSystem::SetFileStepHook(nullptr);
    Restart();
    EXPECT_EQ(Moments(), std::make_pair(12, 12));
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// While a scene cannot be written, the profile's document that would commit it is not written either: the disk keeps
// the last moment saved whole. Once the scene is written, the document follows.
TEST_F(SceneCommitTest, TheProfileIsNotSavedUntilItsScenesAreWritten)
{
    PlayUpToTheSwitch();
    const std::string document = ReadFile(Document());
    FileSystem::SetFileStepHook(
        [](FileStep, const std::string& path) { return path.find(".pending") == std::string::npos; });
    SwitchTo("cellar");
    SwitchTo("mainmenu");
    EXPECT_EQ(ReadFile(Document()), document);
    FileSystem::SetFileStepHook(nullptr);
    SwitchTo("Gallery");
    EXPECT_NE(ReadFile(Document()), document);
    Restart();
    EXPECT_EQ(Moments(), std::make_pair(11, 11));
}

// A save that fails names its own file's reason, also when that failure never reached the document writer and the
// writer's last failure was another file's (the profile list's, just before).
TEST_F(SceneCommitTest, AFailedSaveNamesItsOwnReason)
{
    PlayUpToTheSwitch();
    const std::string document = ReadFile(Document());
    ASSERT_TRUE(FileSystem::RemoveAll(Document()) && FileSystem::CreateFolders(Document() + "/inside"));
    FileSystem::SetFileStepHook(
        [](FileStep, const std::string& path) { return path.find("profiles.xml") == std::string::npos; });
    EXPECT_FALSE(ProfileManager::Instance()->Save()); // the document writer fails with an input/output error
    FileSystem::SetFileStepHook(nullptr);
    log.Clear();
    EXPECT_FALSE(Game::Profile::Instance()->SaveProfile());
    EXPECT_EQ(Logged("game", LOG_ERROR), (Log{"The game was not saved: \"" + Document() +
                                              "\": not a file; the saved game stays as it was last saved"}));
    FileSystem::RemoveAll(Document());
    WriteFile(Document(), document);
    Restart();
    EXPECT_EQ(Moments(), std::make_pair(10, 10));
}

// A profile's document that cannot be read (a permission, an input/output error) is not damage, and the start meets it
// as the player does: the main menu has no game to continue, and the new game played meanwhile writes no scene, removes
// none, and empties no folder; the player is told why, with the folder. The next start that can read the document
// takes up the game it holds, with its scenes of one moment.
TEST_F(SceneCommitTest, AProfileThatCannotBeReadIsLeftWholeForTheNextStart)
{
    GameFlowTest::RecordToldFolders();
    PlayUpToTheSwitch();
    ASSERT_EQ(SwitchLeavingTheSceneToCommit().empty(), false);
    SwitchTo("mainmenu");
    const std::vector<std::string> before = FolderState();
    const std::string document = Document();
    FileSystem::SetFileReadHook([document](const std::string& path) { return path == document ? EACCES : 0; });
    log.Clear();
    Restart();
    Game::Profile* game = Game::Profile::Instance();
    EXPECT_FALSE(game->CanContinue());
    EXPECT_EQ(GameFlowTest::ToldFolders(),
              std::vector<std::string>{m_profile->GetFolder() + " unread: Permission denied"});
    EXPECT_EQ(Logged("game.saves", LOG_WARN),
              Log{"\"" + document +
                  "\" could not be read (Permission denied): it is left as it is, and nothing is "
                  "saved over it"});

    game->ResetGame(); // "New game"
    SwitchTo("Gallery");
    EXPECT_EQ(SceneMoment(), 1) << "the game starts anew";
    Play(20);
    SwitchTo("cellar");
    SwitchTo("Gallery");
    SwitchTo("mainmenu");
    EXPECT_FALSE(game->SaveProfile());
    EXPECT_EQ(FolderState(), before);
    const Log saves = Logged("game.saves", LOG_WARN);
    EXPECT_NE(
        std::find(saves.begin(), saves.end(),
                  "Progress not kept: \"" + document + "\" was not saved (could not be read (Permission denied))"),
        saves.end());

    FileSystem::SetFileReadHook(nullptr);
    Restart();
    EXPECT_TRUE(Game::Profile::Instance()->CanContinue());
    EXPECT_EQ(Moments(), std::make_pair(11, 11));
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// A profile folder that cannot be reached (a symbolic link to a folder on a disk that is not mounted, a loop of links,
// an input/output error where the folder is looked at) is a read error of the profile, not a missing folder: the
// profile stays in the list and active, the player is told with the folder and the cause, nothing is made, removed or
// written there or through the link, and "New game" begins no game that could not be kept (told why). The next start
// that reaches the folder takes the game up.
TEST_F(SceneCommitTest, AProfileFolderThatCannotBeReachedKeepsItsProfileForTheNextStart)
{
    namespace fs = std::filesystem;
    const TestSupport::TempFolder outside;
    const std::string disk = outside / "disk";
    const std::string moved = disk + "/1";
    const struct
    {
        const char* name;
        int cause;
        std::function<void(const std::string& folder)> cut;  // the folder, made unreachable
        std::function<void(const std::string& folder)> mend; // and reachable again
    } cases[] = {
        {"a link to a disk not mounted", ENOENT,
         [&](const std::string& folder) {
             fs::create_directories(disk);
             fs::rename(folder, moved);
             fs::create_symlink(moved, folder);
             fs::rename(disk, disk + ".away");
         },
         [&](const std::string&) { fs::rename(disk + ".away", disk); }},
        {"a loop of links", ELOOP,
         [&](const std::string& folder) {
             fs::create_directories(disk);
             fs::rename(folder, moved);
             fs::create_symlink("1", folder);
         },
         [&](const std::string& folder) {
             fs::remove(folder);
             fs::create_symlink(moved, folder);
         }},
        {"an input/output error", EIO,
         [](const std::string& folder) {
             Platform::SetPathKindHook(
                 [folder](const std::string& path) { return path == folder || path == folder + "/" ? EIO : 0; });
         },
         [](const std::string&) { Platform::SetPathKindHook(nullptr); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameFlowTest::RecordToldFolders();
        PlayUpToTheSwitch();
        SwitchTo("cellar");
        SwitchTo("mainmenu");
        const std::string folder = m_profile->GetFolder();
        const std::string bare = folder.substr(0, folder.size() - 1);
        const std::string list = ReadFile(ProfileManager::GetListPath());
        c.cut(bare);
        const fs::file_status entry = fs::symlink_status(bare);
        const std::string target = fs::is_symlink(entry) ? fs::read_symlink(bare).string() : std::string();
        const std::vector<std::string> elsewhere = Snapshot(outside.Path());
        Restart();
        ProfileManager* manager = ProfileManager::Instance();
        ASSERT_EQ(manager->GetProfiles().size(), 1u) << "the profile stays in the list";
        EXPECT_EQ(manager->GetActiveProfile(), manager->GetProfiles().front());
        EXPECT_EQ(GameFlowTest::ToldFolders(), std::vector<std::string>{folder + " unread: " + std::strerror(c.cause)});
        Game::Profile* game = Game::Profile::Instance();
        EXPECT_FALSE(game->CanContinue());

        EXPECT_TRUE(manager->Save()); // the profile dialog closed with OK: a save elsewhere releases nothing
        EXPECT_FALSE(game->ResetGame()) << "\"New game\" keeps the main menu";
        EXPECT_FALSE(game->SaveProfile());
        EXPECT_TRUE(manager->Save());
        EXPECT_EQ(ReadFile(ProfileManager::GetListPath()), list);
        EXPECT_FALSE(TestSupport::Exists(ProfileManager::GetListPath() + ".bad"));
        EXPECT_EQ(fs::symlink_status(bare).type(), entry.type()) << "nothing made in its place";
        if (!target.empty())
        {
            EXPECT_EQ(fs::read_symlink(bare).string(), target);
        }
        EXPECT_EQ(Snapshot(outside.Path()), elsewhere) << "nothing made or written through the link";
        EXPECT_EQ(GameFlowTest::ToldFolders(),
                  (std::vector<std::string>{folder + " unread: " + std::strerror(c.cause),
                                            folder + " not reset, unread: " + std::strerror(c.cause)}));

        c.mend(bare);
        Restart();
        EXPECT_TRUE(Game::Profile::Instance()->CanContinue());
        EXPECT_EQ(Moments(), std::make_pair(11, 11));
        SwitchTo("mainmenu");
        if (fs::is_symlink(fs::symlink_status(bare)))
        {
            fs::remove(bare);
            fs::rename(moved, bare);
        }
        fs::remove_all(disk);
    }
}

// A saved scene whose bytes cannot be read (a permission, an input/output error), or that cannot even be examined (an
// input/output error or a loop of links where its folder entry is looked at), is not damage: its location is not
// entered while it cannot be read (its stock scene would show, and nothing played there could be kept). The player
// stays where they are, told once with the folder and the cause however often they try; the file stays where it is.
// Once it can be read, the location is entered with it, and the game is saved on from there.
TEST_F(SceneCommitTest, ALocationWhoseSavedSceneCannotBeReadIsNotEnteredUntilItCanBe)
{
    const struct
    {
        int error;
        bool examined; // the scene's entry can be looked at, and its bytes cannot be read; else not even that
    } cases[] = {{EACCES, true}, {EIO, true}, {EIO, false}, {ELOOP, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(std::strerror(c.error)) + (c.examined ? " reading" : " examining"));
        GameFlowTest::RecordToldFolders();
        PlayUpToTheSwitch();
        SwitchTo("cellar");
        SwitchTo("mainmenu");
        const std::string scene = m_profile->GetFolder() + "gallery.xml";
        const std::string saved = ReadFile(scene);
        const int error = c.error;
        const auto fault = [scene, error](const std::string& path) { return path == scene ? error : 0; };
        if (c.examined)
            FileSystem::SetFileReadHook(fault);
        else
            Platform::SetPathKindHook(fault);
        Restart();
        SwitchTo("cellar");
        for (int tries = 0; tries < 2; ++tries)
        {
            EXPECT_FALSE(TrySwitchTo("Gallery")) << "not entered";
            EXPECT_EQ(CLocationController::Instance()->GetCurrentLocationName(), Name("cellar")) << "the player stays";
        }
        EXPECT_EQ(GameFlowTest::ToldFolders(),
                  std::vector<std::string>{m_profile->GetFolder() + " unread: " + std::strerror(c.error)});
        SwitchTo("mainmenu");
        EXPECT_EQ(ReadFile(scene), saved);

        FileSystem::SetFileReadHook(nullptr);
        Platform::SetPathKindHook(nullptr);
        SwitchTo("cellar");
        SwitchTo("Gallery");
        EXPECT_EQ(SceneMoment(), 11);
        Play(12);
        SwitchTo("mainmenu");
        Restart();
        EXPECT_EQ(Moments(), std::make_pair(12, 12));
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    }
}

// The scene the document commits, left pending by a save broken off after the document, that cannot be examined when
// the game starts (and so cannot be put in place) is the profile's all the same: its location is not entered while it
// cannot be read, never with an older scene; the next start that can read it goes on from it.
TEST_F(SceneCommitTest, APendingSceneThatCannotBeExaminedIsNeverDroppedForAnOlderOne)
{
    GameFlowTest::RecordToldFolders();
    PlayUpToTheSwitch();
    const std::string pending = m_profile->GetFolder() + SwitchLeavingTheSceneToCommit();
    Platform::SetPathKindHook([pending](const std::string& path) { return path == pending ? EIO : 0; });
    // Nor can it be renamed into place (a rename's step names the file it replaces), at the start or later.
    const FileSystem::FileStepHook noRename = [](FileStep step, const std::string& path) {
        return step != FileStep::Rename || !EndsWith(path, "gallery.xml");
    };
    Restart(noRename);
    FileSystem::SetFileStepHook(noRename);
    SwitchTo("cellar");
    EXPECT_FALSE(TrySwitchTo("Gallery")) << "not entered, neither with the stock scene nor with the older one";
    EXPECT_EQ(GameFlowTest::ToldFolders(),
              std::vector<std::string>{m_profile->GetFolder() + " unread: " + std::strerror(EIO)});
    SwitchTo("mainmenu");

    Platform::SetPathKindHook(nullptr);
    FileSystem::SetFileStepHook(nullptr);
    Restart();
    EXPECT_EQ(Moments(), std::make_pair(11, 11));
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// A location kept closed while its scene could not be read is entered with it once it can be, whichever way the player
// takes the game up again ("Continue", or the profile chosen again), and the game is saved on from there.
TEST_F(SceneCommitTest, TakingTheGameUpAgainEntersALocationOnceItsSceneCanBeRead)
{
    const struct
    {
        const char* name;
        std::function<void()> takeUp;
    } cases[] = {
        {"Continue", [] { Game::Profile::Instance()->LoadGameState(); }},
        {"the profile chosen again",
         [] {
             ProfileManager* manager = ProfileManager::Instance();
             const UserProfiles::ProfilePtr profile = manager->GetActiveProfile();
             manager->DeselectProfile();
             manager->SelectProfile(profile);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameFlowTest::RecordToldFolders();
        PlayUpToTheSwitch();
        SwitchTo("cellar");
        SwitchTo("mainmenu");
        const std::string scene = m_profile->GetFolder() + "gallery.xml";
        FileSystem::SetFileReadHook([scene](const std::string& path) { return path == scene ? EIO : 0; });
        Restart();
        EXPECT_FALSE(TrySwitchTo("Gallery"));
        SwitchTo("mainmenu");
        FileSystem::SetFileReadHook(nullptr);

        c.takeUp();
        EXPECT_EQ(Moments(), std::make_pair(11, 11));
        Play(12);
        SwitchTo("cellar");
        EXPECT_EQ(GameFlowTest::ToldFolders(),
                  std::vector<std::string>{m_profile->GetFolder() + " unread: " + std::strerror(EIO)});
        Restart();
        EXPECT_EQ(Moments(), std::make_pair(12, 12));
    }
}

// A profile folder that can be searched but not listed is a read error too, not an empty folder: the scenes the
// document commits are put in place by their names, so that the game goes on from one moment, and the player is told;
// nothing is committed in that run.
TEST_F(SceneCommitTest, AFolderThatCannotBeListedIsToldAndHoldsTheProfileBack)
{
    GameFlowTest::RecordToldFolders();
    PlayUpToTheSwitch();
    // The start finds the scene of the profile's moment pending: the save was broken off after the document.
    ASSERT_FALSE(SwitchLeavingTheSceneToCommit().empty());
    const std::string folder = m_profile->GetFolder();
    const std::string document = ReadFile(Document());
    FileSystem::SetFileReadHook([folder](const std::string& path) { return path == folder ? EACCES : 0; });
    Restart();
    EXPECT_EQ(Moments(), std::make_pair(11, 11));
    EXPECT_EQ(GameFlowTest::ToldFolders(), std::vector<std::string>{folder + " unread: Permission denied"});
    Play(12);
    SwitchTo("cellar");
    EXPECT_EQ(ReadFile(Document()), document);

    FileSystem::SetFileReadHook(nullptr);
    Restart();
    EXPECT_EQ(Moments(), std::make_pair(11, 11));
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// Something at the name of the pending scene the document commits that is not a file (an empty folder) is not put in
// place, where it would refuse every later save of the location and with it of the profile: the location shows its
// stock scene, the next save point saves the game, and the folder goes with it.
TEST_F(SceneCommitTest, APendingNameThatIsNotAFileIsNotPutInPlace)
{
    PlayUpToTheSwitch();
    const std::string pending = m_profile->GetFolder() + SwitchLeavingTheSceneToCommit();
    ASSERT_TRUE(FileSystem::RemoveFile(pending) && FileSystem::CreateFolder(pending));
    ASSERT_TRUE(FileSystem::RemoveFile(m_profile->GetFolder() + "gallery.xml"));
    Restart();
    EXPECT_EQ(Moments(), std::make_pair(11, 1));
    Play(12);
    SwitchTo("cellar");
    EXPECT_FALSE(FileSystem::Exists(pending));
    Restart();
    EXPECT_EQ(Moments(), std::make_pair(12, 12));
}

// A symbolic link at the name of the pending scene the document commits (a loop of links, or one to a scene elsewhere)
// is no scene the game wrote: it is not put in place over the player's scene, which the location shows; the next save
// point saves the game, and the link goes with it, never what it points to.
TEST_F(SceneCommitTest, APendingNameThatIsALinkIsNotPutInPlace)
{
    const TestSupport::TempFolder outside;
    const struct
    {
        const char* name;
        bool loop; // a link to itself, else to a copy of the scene outside the profile's folder
    } cases[] = {{"a loop of links", true}, {"a link to a scene elsewhere", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayUpToTheSwitch();
        const std::string name = SwitchLeavingTheSceneToCommit();
        const std::string pending = m_profile->GetFolder() + name;
        const std::string elsewhere = outside / "scene.xml";
        const std::string scene = ReadFile(pending);
        ASSERT_TRUE(WriteFile(elsewhere, scene));
        ASSERT_TRUE(FileSystem::RemoveFile(pending));
        std::filesystem::create_symlink(c.loop ? name : elsewhere, pending);
        Restart();
        EXPECT_EQ(Moments(), std::make_pair(11, 10)) << "the player's scene as it was in place";
        EXPECT_EQ(Platform::GetEntryKind(m_profile->GetFolder() + "gallery.xml"), Platform::PathKind::File);
        Play(12);
        SwitchTo("cellar");
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
        EXPECT_EQ(ReadFile(elsewhere), scene);
        Restart();
        EXPECT_EQ(Moments(), std::make_pair(12, 12));
    }
}

// Something other than a file where a location's scene is put in place (a folder) keeps the scene from the disk, and
// the profile's document, which would commit it, waits for it: profile and scenes on disk stay of one moment. The
// scene is kept in memory meanwhile, and saved with the profile once the place is clear.
TEST_F(SceneCommitTest, ASceneThatCannotBePutInPlaceHoldsTheProfileBack)
{
    GameFlowTest::RecordToldFolders();
    PlayUpToTheSwitch();
    const std::string plain = m_profile->GetFolder() + "gallery.xml";
    ASSERT_TRUE(FileSystem::RemoveAll(plain) && FileSystem::CreateFolders(plain + "/inside"));
    const std::string document = ReadFile(Document());
    log.Clear();
    SwitchTo("cellar");
    EXPECT_EQ(ReadFile(Document()), document);
    EXPECT_EQ(GameFlowTest::ToldFolders(), std::vector<std::string>{m_profile->GetFolder()});
    EXPECT_EQ(Logged("game", LOG_ERROR), (Log{"The game was not saved: \"" + plain +
                                              "\": not a file; the saved game stays as it was last saved"}));
    SwitchTo("Gallery");
    EXPECT_EQ(SceneMoment(), 11);
    SwitchTo("mainmenu");
    EXPECT_EQ(ReadFile(Document()), document);

    ASSERT_TRUE(FileSystem::RemoveAll(plain));
    SwitchTo("Gallery");
    SwitchTo("cellar");
    Restart();
    EXPECT_EQ(Moments(), std::make_pair(11, 11));
}

// A pending scene left by a save its document did not commit keeps its generation while the document cannot be read
// (here a folder stands in its place): the saves made meanwhile write scenes under new generations, never over it, so
// that the document, put back, still finds its own scene.
TEST_F(SceneCommitTest, ScenesSavedWhileTheDocumentIsAwayTakeNoNameOfItsPendingScene)
{
    PlayUpToTheSwitch();
    const std::string pending = SwitchLeavingTheSceneToCommit();
    const std::string scene = ReadFile(m_profile->GetFolder() + pending);
    const std::string kept = Document() + ".kept";
    ASSERT_TRUE(FileSystem::RenameFile(Document(), kept));
    ASSERT_TRUE(FileSystem::CreateFolders(Document() + "/inside"));
    Restart();
    const unsigned generation = static_cast<unsigned>(std::stoul(pending.substr(std::string("gallery.xml.").size())));
    for (unsigned round = 0; round <= generation; ++round)
    {
        SwitchTo("Gallery");
        Play(20 + static_cast<int>(round));
        SwitchTo("cellar");
    }
    EXPECT_EQ(ReadFile(m_profile->GetFolder() + pending), scene);

    ASSERT_TRUE(FileSystem::RemoveAll(Document()));
    ASSERT_TRUE(FileSystem::RenameFile(kept, Document()));
    Restart();
    EXPECT_EQ(Moments(), std::make_pair(11, 11));
}

// The main menu and the credits are no part of the saved game: rolling the credits, at the game's end or from the main
// menu, leaves no scene of theirs in the profile's folder.
TEST_F(SceneCommitTest, TheCreditsLeaveNoSceneBehind)
{
    PlayUpToTheSwitch();
    SwitchTo("mainmenu");
    for (int roll = 0; roll < 2; ++roll)
    {
        SwitchTo("credits");
        SwitchTo("mainmenu");
    }
    Game::Profile::Instance()->CompleteGame();
    SwitchTo("credits");
    SwitchTo("mainmenu");
    for (const std::string& entry : FolderState())
        EXPECT_EQ(entry.rfind("credits", 0), std::string::npos) << entry;
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

} // namespace
