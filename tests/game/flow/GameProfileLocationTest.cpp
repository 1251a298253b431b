#include "tests/game/flow/GameProfileLocationFixture.h"

#include "game/profiles/SaveOutcomeRecorder.h"

#include "resources/FileFaults.h"
#include "resources/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

using GameFlowTest::RecordToldFolders;
using GameFlowTest::ToldFolders;
using LocationTest::Log;
using LocationTest::Param;
using TestSupport::ReadFile;
using TestSupport::WriteFile;
using UserProfiles::ProfileManager;

namespace
{

using GameProfileLocationTest = LocationTest::GameProfileLocationFixture;

TEST_F(GameProfileLocationTest, MenusStoreNothingAndAGameLocationStoresTheStateAndSavesTheProfile)
{
    Game::Profile* game = Attach();
    SwitchTo("mainmenu");
    SwitchTo("credits");
    EXPECT_FALSE(TestSupport::Exists(m_profile->GetDocumentPath()));
    EXPECT_FALSE(game->CanContinue());
    EXPECT_EQ(game->GetLocation(), Name());

    SwitchTo("Gallery");
    EXPECT_TRUE(game->CanContinue());
    EXPECT_EQ(game->GetLocation(), Name("Gallery"));
    EXPECT_EQ(CLocationController::Instance()->GetProfileStartLocation(), Name("Gallery"));
    const std::string document = ReadFile(m_profile->GetDocumentPath());
    EXPECT_NE(document.find("<param name=\"location\" type=\"name\" value=\"Gallery\" />"), std::string::npos);
    EXPECT_NE(document.find("<param name=\"continue\" type=\"bool\" value=\"1\" />"), std::string::npos);
    EXPECT_FALSE(TestSupport::Exists(m_scene));

    // Leaving the gallery saves its scene under its lower-case name; entering it again reads that file.
    SwitchTo("mainmenu");
    EXPECT_NE(ReadFile(m_scene).find("name=\"a\""), std::string::npos);
    WriteSavedGallery();
    SwitchTo("Gallery");
    EXPECT_EQ(Scene(), (Log{"saved=7"}));
}

// Leaving a game location for a menu (the door to the main menu, the way to the credits) saves the location's scene
// and then the state of the game as it was left, as the end of the game does: what changed since the entry is kept.
// A switch between menus saves nothing.
float s_savedCharge = 0.0f;
bool s_sceneSavedFirst = false;
std::string s_sceneFile;

TEST_F(GameProfileLocationTest, LeavingAGameLocationForAMenuSavesTheSceneAndThenTheProfile)
{
    Game::StateHooks& hooks = Game::AccessStateHooks();
    hooks.hintBar.getCharge = [] { return s_savedCharge; };
    Game::Profile* game = Attach();
    const std::string& document = m_profile->GetDocumentPath();
    for (const char* menu : {"mainmenu", "credits"})
    {
        SCOPED_TRACE(menu);
        s_savedCharge = 0.25f;
        SwitchTo("Gallery");
        FileSystem::RemoveAll(m_scene);
        ASSERT_NE(ReadFile(document).find("value=\"0.25"), std::string::npos);
        s_savedCharge = 0.75f;
        s_sceneSavedFirst = false;
        s_sceneFile = m_scene;
        // The scene is on disk beside its file when the state is stored; the profile's document puts it in place.
        hooks.inventory.save = [] {
            s_sceneSavedFirst = !TestSupport::Exists(s_sceneFile);
            bool pending = false;
            for (const std::string& name : FileSystem::ListFolder(FileSystem::ParentPath(s_sceneFile)))
                pending = pending || (name.rfind("gallery.xml.", 0) == 0 && name.find(".pending") != std::string::npos);
            s_sceneSavedFirst = s_sceneSavedFirst && pending;
        };
        SwitchTo(menu);
        hooks.inventory.save = nullptr;
        EXPECT_TRUE(s_sceneSavedFirst);
        EXPECT_TRUE(TestSupport::Exists(m_scene));
        EXPECT_NE(ReadFile(document).find("<param name=\"hintbar-state\" type=\"float\" value=\"0.75"),
                  std::string::npos);
        EXPECT_TRUE(game->CanContinue());
        EXPECT_EQ(game->GetLocation(), Name("Gallery"));
    }
    FileSystem::RemoveAll(document);
    SwitchTo("mainmenu");
    EXPECT_FALSE(TestSupport::Exists(document));
}

// The scene that cannot be saved is a failed save the player is told of.
TEST_F(GameProfileLocationTest, AFolderInPlaceOfTheSceneFileBlocksSavingAndLoading)
{
    RecordToldFolders();
    FileSystem::CreateFolders(m_scene + "/inside");
    Attach();
    SwitchTo("Gallery");
    EXPECT_EQ(Scene(), (Log{"a=1", "b=2"})); // the stock scene
    log.Clear();
    SwitchTo("mainmenu");
    EXPECT_EQ(Logged("location.manager", LOG_WARN), Log{});
    EXPECT_EQ(Logged("game.saves", LOG_WARN),
              (Log{"Progress not kept: \"" + m_scene + "\" was not saved (not a file)"}));
    EXPECT_EQ(ToldFolders(), std::vector<std::string>{m_profile->GetFolder()});
    EXPECT_TRUE(FileSystem::IsFolder(m_scene + "/inside"));
}

// The profile's folder refuses every write: it is put aside and a file stands in its place (a read-only folder would
// not refuse a test run by root). Leaving the gallery then keeps neither its scene nor the profile, and the player is
// told once, naming the folder; after a save that succeeded, the next failure is told again.

TEST_F(GameProfileLocationTest, AProfileFolderThatRefusesWritesIsToldOnceAndAgainAfterASave)
{
    RecordToldFolders();
    const std::string folder = m_profile->GetFolder();
    const std::string plain = folder.substr(0, folder.size() - 1);
    const auto refuse = [&] {
        ASSERT_EQ(std::rename(plain.c_str(), (plain + ".kept").c_str()), 0);
        ASSERT_TRUE(WriteFile(plain, "in the way"));
    };
    const auto allow = [&] {
        ASSERT_EQ(std::remove(plain.c_str()), 0);
        ASSERT_EQ(std::rename((plain + ".kept").c_str(), plain.c_str()), 0);
    };
    Attach();
    SwitchTo("Gallery");
    EXPECT_TRUE(ToldFolders().empty());

    refuse();
    SwitchTo("mainmenu");
    EXPECT_EQ(ToldFolders(), std::vector<std::string>{folder});
    // The scene could not be written, so the profile is not saved without it: one failure, told once.
    EXPECT_EQ(Logged("game.saves", LOG_WARN),
              (Log{"Progress not kept: \"" + folder + "gallery.xml.2.pending\" was not saved (Not a directory)"}));
    allow();
    EXPECT_FALSE(TestSupport::Exists(m_scene));

    SwitchTo("Gallery"); // the profile is saved
    EXPECT_EQ(ToldFolders().size(), 1u);
    refuse();
    SwitchTo("mainmenu");
    EXPECT_EQ(ToldFolders(), (std::vector<std::string>{folder, folder}));
    allow();
}

// A file the start could not read before anything could show it (the interface comes later) is told as soon as a
// location becomes active: here a list whose bytes cannot be read, which leaves no profile to go on with.
TEST_F(GameProfileLocationTest, AFileTheStartCouldNotReadIsToldWhenTheFirstLocationBecomesActive)
{
    ASSERT_TRUE(ProfileManager::Instance()->Save());
    ProfileManager::DestroyInstance();
    const std::string list = ProfileManager::GetListPath();
    FileSystem::SetFileReadHook([list](const std::string& path) { return path == list ? EIO : 0; });
    const bool loaded = ProfileManager::Instance()->Load();
    FileSystem::SetFileReadHook(nullptr);
    ASSERT_FALSE(loaded);

    RecordToldFolders(); // the interface is there from now on
    Attach();
    EXPECT_TRUE(ToldFolders().empty());
    SwitchTo("mainmenu");
    EXPECT_EQ(ToldFolders(),
              std::vector<std::string>{LowLevel::DataPath::Instance()->UserFolder + " unread: Input/output error"});
    SwitchTo("credits");
    EXPECT_EQ(ToldFolders().size(), 1u) << "told once";
}

TEST_F(GameProfileLocationTest, WithoutPersistenceNothingIsReadOrWritten)
{
    WriteFile(m_profile->GetDocumentPath(), "<profile version=\"3\"><section name=\"game\" domain=\"user\">"
                                            "<param name=\"location\" type=\"name\" value=\"credits\"/>"
                                            "</section></profile>");
    const std::string document = ReadFile(m_profile->GetDocumentPath());
    WriteSavedGallery();
    const std::string scene = ReadFile(m_scene);
    Game::Profile::Instance()->SetPersistenceEnabled(false); // as the command line's "no-persistence" does
    Game::Profile* game = Attach();
    EXPECT_EQ(game->GetLocation(), Name());

    SwitchTo("Gallery");
    EXPECT_EQ(Scene(), (Log{"a=1", "b=2"}));
    log.Clear();
    SwitchTo("mainmenu");
    EXPECT_EQ(Logged("location.manager", LOG_WARN), Log{});
    EXPECT_EQ(ReadFile(m_profile->GetDocumentPath()), document);
    EXPECT_EQ(ReadFile(m_scene), scene);
    EXPECT_TRUE(game->CanContinue()); // the game itself still plays

    // "New game" starts anew in memory and leaves the saved game as it is.
    EXPECT_TRUE(game->ResetGame());
    EXPECT_FALSE(game->CanContinue());
    EXPECT_EQ(ReadFile(m_profile->GetDocumentPath()), document);
    EXPECT_EQ(ReadFile(m_scene), scene);
}

TEST_F(GameProfileLocationTest, SuspensionBlocksSavingButNotLoading)
{
    WriteSavedGallery();
    const std::string scene = ReadFile(m_scene);
    Game::Profile* game = Attach();
    game->SetPersistenceSuspended(true);
    SwitchTo("Gallery");
    EXPECT_EQ(Scene(), (Log{"saved=7"}));
    EXPECT_FALSE(TestSupport::Exists(m_profile->GetDocumentPath()));
    SwitchTo("mainmenu");
    EXPECT_EQ(ReadFile(m_scene), scene);
}

TEST_F(GameProfileLocationTest, TheLeavingMarkSkipsExactlyOneSave)
{
    Game::Profile* game = Attach();
    SwitchTo("Gallery");
    game->MarkLeavingGame();
    log.Clear();
    SwitchTo("mainmenu");
    EXPECT_FALSE(TestSupport::Exists(m_scene));
    EXPECT_EQ(Logged("location.manager", LOG_WARN), Log{});
    EXPECT_FALSE(game->IsLeavingGame()); // cleared by that deactivation
    SwitchTo("Gallery");
    SwitchTo("mainmenu");
    EXPECT_TRUE(TestSupport::Exists(m_scene));
}

// A scene the game does not save is left out quietly: the menus' scenes, and every scene while no profile is active
// (nothing to save it to). Leaving a location warns only of a save that was meant and failed.
TEST_F(GameProfileLocationTest, ScenesThatAreNotSavedAreLeftOutWithoutAWarning)
{
    Game::Profile* game = Attach();
    log.Clear();
    for (const char* location : {"mainmenu", "Gallery", "mainmenu", "credits", "mainmenu"})
        SwitchTo(location);
    EXPECT_EQ(Logged("location.manager", LOG_WARN), Log{});

    game->DeselectActiveProfile();
    log.Clear();
    for (const char* location : {"Gallery", "mainmenu", "Gallery", "credits"})
        SwitchTo(location);
    EXPECT_EQ(Logged("location.manager", LOG_WARN), Log{});
    EXPECT_FALSE(TestSupport::Exists(m_scene + ".1.pending"));
}

// The two ways of quitting: through the game, the scene of the location being left is saved; through the window
// (persistence suspended first), it is not. Either way the state is reset in memory.
TEST_F(GameProfileLocationTest, DeselectingTheProfileLeavesTheGameLocation)
{
    Game::Profile* game = Attach();
    SwitchTo("Gallery");
    game->DeselectActiveProfile();
    EXPECT_FALSE(CLocationController::Instance()->HasCurrentLocation());
    EXPECT_TRUE(TestSupport::Exists(m_scene));
    EXPECT_FALSE(game->CanContinue());

    FileSystem::RemoveAll(m_scene);
    ProfileManager::Instance()->SelectStoredActiveProfile();
    SwitchTo("Gallery");
    log.Clear();
    game->SetPersistenceSuspended(true);
    game->DeselectActiveProfile();
    EXPECT_FALSE(CLocationController::Instance()->HasCurrentLocation());
    EXPECT_FALSE(TestSupport::Exists(m_scene));
    EXPECT_EQ(Logged("location.manager", LOG_WARN), Log{}) << "a save the quit turned off is no failure";

    // A menu stays current.
    game->SetPersistenceSuspended(false);
    ProfileManager::Instance()->SelectStoredActiveProfile();
    SwitchTo("mainmenu");
    game->DeselectActiveProfile();
    EXPECT_EQ(CLocationController::Instance()->GetCurrentLocationName(), Name("mainmenu"));
}

TEST_F(GameProfileLocationTest, ResettingTheGameDropsTheSavedScenes)
{
    Game::Profile* game = Attach();
    SwitchTo("Gallery");
    game->ResetGame();
    EXPECT_EQ(ProfileManager::Instance()->GetActiveProfile(), m_profile);
    EXPECT_FALSE(CLocationController::Instance()->HasCurrentLocation());
    EXPECT_FALSE(TestSupport::Exists(m_scene)); // saved on the way out, then removed with the rest
    EXPECT_FALSE(TestSupport::Exists(m_profile->GetDocumentPath()));
    EXPECT_FALSE(game->CanContinue());
    EXPECT_EQ(CLocationController::Instance()->GetProfileStartLocation(), Name());
}

// A saved scene the game cannot use is kept aside with the location manager's two lines, the stock scene is shown,
// and leaving the location saves a fresh scene beside the kept one.
TEST_F(GameProfileLocationTest, ADamagedSavedSceneFallsBackToTheStockScene)
{
    struct Case
    {
        const char* name;
        std::string content;
    };
    const std::vector<Case> cases = {
        {"empty", " "},
        {"truncated", "<scene>" + MarkerElement("saved", 7.0f).substr(0, 40)},
        {"garbage", std::string("\x89PNG\r\n\x1A\n\x00\x01", 10)},
        {"no root", "<!-- nothing -->"},
        {"wrong root", "<profile version=\"3\">" + MarkerElement("saved", 7.0f) + "</profile>"},
    };
    Attach();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FileSystem::RemoveAll(m_scene + ".bad");
        WriteFile(m_scene, c.content);
        log.Clear();
        SwitchTo("Gallery");
        EXPECT_EQ(Scene(), (Log{"a=1", "b=2"}));
        EXPECT_EQ(Logged("location.manager", LOG_ERROR),
                  (Log{"Error loading location \"Gallery\" - failed to load scene file \"" + m_scene + "\""}));
        EXPECT_EQ(Logged("location.manager", LOG_WARN), (Log{"Location \"Gallery\" - scene file \"" + m_scene +
                                                             "\" could not be read: kept as \"" + m_scene + ".bad\""}));
        EXPECT_EQ(ReadFile(m_scene + ".bad"), c.content);

        SwitchTo("mainmenu");
        EXPECT_NE(ReadFile(m_scene).find("name=\"a\""), std::string::npos);
        EXPECT_EQ(ReadFile(m_scene + ".bad"), c.content);
    }
}

// A location's name is joined to the profile's folder only when it is one plain file name.
TEST_F(GameProfileLocationTest, ANameThatIsNoPlainFileNameGetsNoSceneFile)
{
    Game::Profile* game = Attach();
    for (const char* name : {"../profiles", "sub/gallery", "profile"})
    {
        SCOPED_TRACE(name);
        LocationPersistenceContext save{Name(name)};
        game->GetLocationSaveFile(save);
        EXPECT_FALSE(save.IsValid());
        LocationPersistenceContext load{Name(name)};
        game->GetLocationLoadFile(load);
        EXPECT_FALSE(load.IsValid());
    }
    // Saved first beside its file, under a name of its own.
    LocationPersistenceContext gallery{Name("GALLERY")};
    game->GetLocationSaveFile(gallery);
    ASSERT_TRUE(gallery.IsValid());
    EXPECT_EQ(gallery.GetFiles(), (std::vector<std::string>{m_scene + ".1.pending"}));

    // An earlier listener's choice stands.
    LocationPersistenceContext chosen{Name("Gallery")};
    chosen.SetKind(LocationPersistenceContext::File);
    chosen.AddFile("/elsewhere.xml");
    game->GetLocationSaveFile(chosen);
    EXPECT_EQ(chosen.GetFiles(), (std::vector<std::string>{"/elsewhere.xml"}));
}

} // namespace
