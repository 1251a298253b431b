/*
 * Tests how the profile manager announces selection changes, keeps the stored active profile, lets
 * listeners and the game's switches forbid saves and loads, writes and reads profile documents,
 * and resets a profile's storage. RecordingListener registers itself with the manager singleton
 * when constructed and appends every notice to the fixture's shared journal, so the journal order
 * is the order the manager notified. Several tests call ProfileManager::DestroyInstance() and then
 * Load through Manager() to check what survived on disk. Tests that need folder modes to be
 * enforced run inside RunWherePermissionsBind, restore the modes, and skip when it did not run.
 */
#include "tests/game/flow/ProfileFixture.h"

#include "resources/FileFaults.h"
#include "resources/FileSystem.h"
#include "tests/support/PermissionsBind.h"
#include "text/TextEncoding.h"

#include <filesystem>
#include <string>
#include <vector>

using GameFlowTest::ProfileFixture;
using TestSupport::Exists;
using TestSupport::ReadFile;
using TestSupport::WriteFile;
using UserProfiles::Profile;
using UserProfiles::ProfileManager;
using UserProfiles::ProfilePtr;

namespace
{

// Journal entries use the narrow name, so expectations compare against plain strings such as
// "Anna".
std::string Narrow(const Profile& profile)
{
    return profile.GetNarrowName();
}

// Writes "<tag>:<operation>:<profile>" for every notice into a shared journal; may veto saves and loads.
class RecordingListener : public UserProfiles::ProfileManagerListener
{
  public:
    // Registering here means the listener hears every notice from construction on; the journal
    // shows each notice reaching listener 1 before listener 2, the order they were constructed.
    RecordingListener(std::vector<std::string>& journal, const char* tag) : m_journal(journal), m_tag(tag)
    {
        ProfileManager::Instance()->AddListener(this);
    }
    // Checks for a manager instead of assuming one, because a test may already have called
    // DestroyInstance() before the listener goes out of scope.
    ~RecordingListener() override
    {
        if (ProfileManager* manager = ProfileManager::InstancePointer())
            manager->RemoveListener(this);
    }

    void OnProfileAdded(Profile& p) override
    {
        Note("Added", p);
    }
    void OnProfileRemoved(Profile& p) override
    {
        // Records whether the profile's folder still exists when the notice arrives; the first
        // test expects "still there", so the folder is deleted only after listeners are told.
        Note(FileSystem::IsFolder(p.GetFolder()) ? "Removed(folder still there)" : "Removed(folder gone)", p);
    }
    void OnProfileSelectedFirst(Profile& p) override
    {
        Note("SelectedFirst", p);
    }
    void OnProfileSelected(Profile& p) override
    {
        Note("Selected", p);
    }
    void OnProfileSelectedLast(Profile& p) override
    {
        Note("SelectedLast", p);
    }
    void OnProfileDeselectingFirst(Profile& p) override
    {
        ProfileManager* manager = ProfileManager::InstancePointer();
        // Marks whether the profile is still the manager's active one when deselection starts; the
        // expected "(active)" entries show this notice comes before the active profile is cleared.
        Note(manager && manager->GetActiveProfile().get() == &p ? "DeselectingFirst(active)" : "DeselectingFirst", p);
    }
    void OnProfileDeselecting(Profile& p) override
    {
        Note("Deselecting", p);
    }
    void OnProfileDeselectingLast(Profile& p) override
    {
        Note("DeselectingLast", p);
    }
    void CanSaveProfile(Profile& p, bool& allowed) override
    {
        // Records the incoming value, so the journal shows whether an earlier listener already
        // vetoed. A veto only ever sets false and never resets it to true, so one veto holds for
        // every later listener.
        Note(allowed ? "CanSave(yes so far)" : "CanSave(already no)", p);
        if (vetoSave)
            allowed = false;
    }
    void CanLoadProfile(Profile& p, bool& allowed) override
    {
        Note(allowed ? "CanLoad(yes so far)" : "CanLoad(already no)", p);
        if (vetoLoad)
            allowed = false;
    }

    // Public so a test can make this listener forbid saving or loading part-way through.
    bool vetoSave = false;
    bool vetoLoad = false;

  private:
    void Note(const char* what, Profile& p)
    {
        // Builds entries such as "1:Added:Anna" from the tag, the notice and the profile name.
        m_journal.push_back(m_tag + ":" + what + ":" + Narrow(p));
    }
    std::vector<std::string>& m_journal;
    std::string m_tag;
};

class ProfileSelectionTest : public ProfileFixture
{
  protected:
    // Gives tests the user-domain section by name, which is the part of the settings a profile
    // document saves and loads.
    Settings::Section* User(const char* section)
    {
        return CSettingsManager::Instance()->ObtainSection(Name(section), Settings::USER);
    }
    // Returns -1 both when the section is missing and when the key cannot be read, so a test can
    // tell that a value is absent; for example, after a load, UserInt("stray", "x") is -1 because
    // the document held no "stray" section.
    int UserInt(const char* section, const char* key)
    {
        int value = -1;
        const Settings::Section* found = CSettingsManager::Instance()->FindSection(Name(section), Settings::USER);
        return found && found->GetInt(Name(key), value) ? value : -1;
    }
    // All listeners in a test write into this one vector, so interleaved entries reveal the notice
    // order across listeners.
    std::vector<std::string> m_journal;
};

TEST_F(ProfileSelectionTest, NoticesComeInOrderToEveryListener)
{
    RecordingListener one(m_journal, "1");
    RecordingListener two(m_journal, "2");
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    ProfilePtr bert = Manager()->CreateProfile(u"Bert");
    Manager()->SelectProfile(anna);
    Manager()->SelectProfile(anna); // already active: nothing
    Manager()->SelectProfile(bert);
    // Read before RemoveProfile so the folder's deletion can be checked afterwards.
    const std::string bertFolder = bert->GetFolder();
    ASSERT_TRUE(Manager()->RemoveProfile(bert));

    EXPECT_EQ(m_journal, (std::vector<std::string>{
                             "1:Added:Anna",
                             "2:Added:Anna",
                             "1:Added:Bert",
                             "2:Added:Bert",
                             "1:SelectedFirst:Anna",
                             "2:SelectedFirst:Anna",
                             "1:Selected:Anna",
                             "2:Selected:Anna",
                             "1:SelectedLast:Anna",
                             "2:SelectedLast:Anna",
                             "1:DeselectingFirst(active):Anna",
                             "2:DeselectingFirst(active):Anna",
                             "1:Deselecting:Anna",
                             "2:Deselecting:Anna",
                             "1:DeselectingLast:Anna",
                             "2:DeselectingLast:Anna",
                             "1:SelectedFirst:Bert",
                             "2:SelectedFirst:Bert",
                             "1:Selected:Bert",
                             "2:Selected:Bert",
                             "1:SelectedLast:Bert",
                             "2:SelectedLast:Bert",
                             // removing the active profile deselects it first, and its folder goes last
                             "1:DeselectingFirst(active):Bert",
                             "2:DeselectingFirst(active):Bert",
                             "1:Deselecting:Bert",
                             "2:Deselecting:Bert",
                             "1:DeselectingLast:Bert",
                             "2:DeselectingLast:Bert",
                             "1:Removed(folder still there):Bert",
                             "2:Removed(folder still there):Bert",
                         }));
    EXPECT_FALSE(Exists(bertFolder));
    EXPECT_FALSE(Manager()->GetActiveProfile());
    EXPECT_FALSE(Manager()->GetStoredActiveProfile()); // it was the stored one
    // Removing a profile a second time, or removing null, fails.
    EXPECT_FALSE(Manager()->RemoveProfile(bert));
    EXPECT_FALSE(Manager()->RemoveProfile(nullptr));

    // Deleting the manager deselects with notices to the listeners still there.
    Manager()->SelectProfile(anna);
    // Cleared so that the first and last entries checked below come only from the destruction.
    m_journal.clear();
    // Destroying the manager deselects the active profile and notifies the listeners that are
    // still registered: the first entry is listener 1's DeselectingFirst and the last is listener
    // 2's DeselectingLast.
    ProfileManager::DestroyInstance();
    EXPECT_EQ(m_journal.front(), "1:DeselectingFirst(active):Anna");
    EXPECT_EQ(m_journal.back(), "2:DeselectingLast:Anna");
}

TEST_F(ProfileSelectionTest, TheStoredActiveProfileOutlivesDeselection)
{
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    ProfilePtr bert = Manager()->CreateProfile(u"Bert");
    // With no stored profile and nothing selected, these calls all return false;
    // SelectProfile(nullptr) fails in the same way.
    EXPECT_FALSE(Manager()->SelectStoredActiveProfile());
    EXPECT_FALSE(Manager()->DeselectProfile());
    EXPECT_FALSE(Manager()->SelectProfile(nullptr));
    Manager()->SelectProfile(bert);
    EXPECT_TRUE(Manager()->DeselectProfile());
    EXPECT_FALSE(Manager()->GetActiveProfile());
    // Deselecting clears the active profile but keeps Bert as the stored one, and Save writes that
    // to the list file.
    EXPECT_EQ(Manager()->GetStoredActiveProfile(), bert);
    ASSERT_TRUE(Manager()->Save());
    EXPECT_NE(ReadFile(ListPath()).find("<param name=\"active-profile\" value=\"2\" />"), std::string::npos);

    // A fresh manager loaded from the list file can select the stored profile again, which shows
    // it was persisted.
    ProfileManager::DestroyInstance();
    ASSERT_TRUE(Manager()->Load());
    ASSERT_TRUE(Manager()->SelectStoredActiveProfile());
    EXPECT_EQ(Manager()->GetActiveProfile()->GetName(), u"Bert");
}

TEST_F(ProfileSelectionTest, EveryListenerIsAskedAndAnyOneMayForbidSavingOrLoading)
{
    RecordingListener one(m_journal, "1");
    RecordingListener two(m_journal, "2");
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    // Saving and loading both need an active profile and fail before one is selected.
    EXPECT_FALSE(Manager()->SaveActiveProfile()); // none active
    EXPECT_FALSE(Manager()->LoadActiveProfile());
    Manager()->SelectProfile(anna);
    // Cleared so that only the CanSave and CanLoad queries below are compared.
    m_journal.clear();

    one.vetoSave = true;
    EXPECT_FALSE(Manager()->SaveActiveProfile());
    // A vetoed save writes no document at all.
    EXPECT_FALSE(Exists(anna->GetDocumentPath()));
    one.vetoLoad = true;
    User("game")->SetInt(Name("kept"), 5);
    EXPECT_FALSE(Manager()->LoadActiveProfile());
    EXPECT_EQ(UserInt("game", "kept"), 5); // a forbidden load changes nothing
    // Listener 2 is still asked after listener 1 has vetoed, and it sees allowed already false.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"1:CanSave(yes so far):Anna", "2:CanSave(already no):Anna",
                                                   "1:CanLoad(yes so far):Anna", "2:CanLoad(already no):Anna"}));

    one.vetoSave = one.vetoLoad = false;
    EXPECT_TRUE(Manager()->SaveActiveProfile());
    EXPECT_TRUE(Manager()->LoadActiveProfile());
}

TEST_F(ProfileSelectionTest, ThePersistenceControllerMirrorsTheGameSwitches)
{
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    Manager()->SelectProfile(anna);
    Game::Profile* game = Game::Profile::Instance();
    Game::ProfilePersistenceController* controller = Game::ProfilePersistenceController::Instance();

    // Suspending persistence blocks saving only; disabling it blocks both saving and loading.
    game->SetPersistenceSuspended(true);
    EXPECT_FALSE(controller->IsSaveAllowed());
    EXPECT_TRUE(controller->IsLoadAllowed());
    EXPECT_FALSE(Manager()->SaveActiveProfile());
    EXPECT_FALSE(Exists(anna->GetDocumentPath()));
    EXPECT_FALSE(Manager()->LoadActiveProfile()); // allowed, but there is no document yet
    // A document that is merely missing is not treated as a damaged one, so nothing is logged
    // about it failing to load.
    EXPECT_FALSE(m_log.Contains("does not load"));

    game->SetPersistenceSuspended(false);
    EXPECT_TRUE(Manager()->SaveActiveProfile());
    game->SetPersistenceEnabled(false);
    EXPECT_FALSE(controller->IsSaveAllowed());
    EXPECT_FALSE(controller->IsLoadAllowed());
    EXPECT_FALSE(Manager()->SaveActiveProfile());
    EXPECT_FALSE(Manager()->LoadActiveProfile());
    game->SetPersistenceEnabled(true);
    EXPECT_TRUE(controller->IsSaveAllowed());
    // The load succeeds now because the save made after suspension was lifted left a document
    // behind.
    EXPECT_TRUE(Manager()->LoadActiveProfile());
}

TEST_F(ProfileSelectionTest, TheProfileDocumentHoldsTheUserSettingsOverTheDefaults)
{
    // The value in the DEFAULT domain must not appear in the document, which holds user sections
    // only.
    CSettingsManager::Instance()->ObtainSection(Name("sound"), Settings::DEFAULT)->SetInt(Name("volume"), 3);
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    Manager()->SelectProfile(anna);
    User("game")->SetInt(Name("chapter"), 4);
    ASSERT_TRUE(Manager()->SaveActiveProfile());
    EXPECT_EQ(ReadFile(anna->GetDocumentPath()), "<profile version=\"3\">\n"
                                                 "    <section name=\"game\" domain=\"user\">\n"
                                                 "        <param name=\"chapter\" type=\"int\" value=\"4\" />\n"
                                                 "    </section>\n"
                                                 "</profile>\n");

    // Changing chapter and adding a "stray" section before loading shows that the load replaces
    // the whole user domain with the document's contents.
    User("game")->SetInt(Name("chapter"), 9);
    User("stray")->SetInt(Name("x"), 1);
    ASSERT_TRUE(Manager()->LoadActiveProfile());
    EXPECT_EQ(UserInt("game", "chapter"), 4);
    EXPECT_EQ(UserInt("stray", "x"), -1); // the user domain is the document, nothing else
}

// A profile document that does not load is kept aside and the profile goes on with the defaults; the next save
// writes a new document beside the kept one.
TEST_F(ProfileSelectionTest, ADamagedProfileDocumentFallsBackToTheDefaults)
{
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    Manager()->SelectProfile(anna);
    const std::string path = anna->GetDocumentPath();
    struct Case
    {
        const char* name;
        std::string content; // empty: a folder in the document's place
        std::string record;
    };
    const std::vector<Case> cases = {
        {"empty", " ",
         "4|ReadProfileDocument() - error parsing document \"" + path + "\": \"Error document empty.\" (12) [1:1]"},
        {"truncated", "<profile version=\"3\"><section name=\"game\" domain=\"user\"><param name=\"a\" ty",
         "4|ReadProfileDocument() - error parsing document \"" + path + "\": \"Error reading Attributes.\" (6) [2:74]"},
        {"garbage", std::string("\x7F\x45\x4C\x46\x00\x01", 6),
         "4|ReadProfileDocument() - error parsing document \"" + path + "\": \"Error document empty.\" (12) [1:1]"},
        {"wrong root", "<profiles version=\"3\"/>", "4|ReadProfileDocument() - malformed document [" + path + "]"},
        {"version 2", "<profile version=\"2\"/>", "4|ReadProfileDocument() - malformed document [" + path + "]"},
        {"folder", "", "3|ReadProfileDocument() - \"" + path + "\" does not name a file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both the document and any earlier ".bad" copy are removed so that no case sees what the
        // previous one left. The folder case creates path/scene, so the document's path names a
        // folder.
        FileSystem::RemoveAll(path);
        FileSystem::RemoveAll(path + ".bad");
        if (c.content.empty())
            FileSystem::CreateFolders(path + "/scene");
        else
            WriteFile(path, c.content);
        // Set to 9 so that reading -1 after the failed load shows the user settings went back to
        // the defaults rather than keeping the old value.
        User("game")->SetInt(Name("chapter"), 9);
        m_log.Clear();

        EXPECT_FALSE(Manager()->LoadActiveProfile());
        std::vector<std::string> expected{c.record};
        // Only a file is moved aside; when a folder stands in the document's place, the single
        // parse record is all that is logged.
        if (!c.content.empty())
            expected.push_back("3|\"" + path + "\" does not load; kept aside as \"" + path + ".bad\"");
        EXPECT_EQ(Records(), expected);
        EXPECT_EQ(UserInt("game", "chapter"), -1);
        EXPECT_EQ(ReadFile(path + ".bad"), c.content);

        // When the document was a file, saving writes a new document beside the kept one and
        // leaves the ".bad" copy's contents unchanged.
        EXPECT_EQ(Manager()->SaveActiveProfile(), !c.content.empty()); // a folder in its place blocks saving
        EXPECT_EQ(ReadFile(path + ".bad"), c.content);
    }
}

TEST_F(ProfileSelectionTest, ResettingTheStorageEmptiesTheFolder)
{
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    Manager()->SelectProfile(anna);
    ASSERT_TRUE(Manager()->SaveActiveProfile());
    // An extra file shows that a reset empties the whole folder, not just the document.
    WriteFile(anna->GetFolder() + "hall.xml", "<scene/>");
    EXPECT_TRUE(Manager()->ResetProfileStorage(anna));
    EXPECT_TRUE(FileSystem::IsFolder(anna->GetFolder()));
    EXPECT_FALSE(Exists(anna->GetDocumentPath()));
    EXPECT_FALSE(Exists(anna->GetFolder() + "hall.xml"));
    FileSystem::RemoveAll(anna->GetFolder());
    EXPECT_TRUE(Manager()->ResetProfileStorage(anna)); // made again also when it was gone
    EXPECT_TRUE(FileSystem::IsFolder(anna->GetFolder()));
    // Resetting a null profile fails.
    EXPECT_FALSE(Manager()->ResetProfileStorage(nullptr));

    // The saved game goes in one step or not at all: when its folder cannot be moved out of the way, every file
    // stays, and the player is told that no new game was begun.
    ASSERT_TRUE(Manager()->SaveActiveProfile());
    WriteFile(anna->GetFolder() + "hall.xml", "<scene/>");
    // Starts recording the folders the player is told about, so that the message about the refused
    // reset can be checked.
    GameFlowTest::RecordToldFolders();
    // The hook returns false only for the Rename step, so every rename is refused while all other
    // file steps go ahead.
    FileSystem::SetFileStepHook(
        [](FileSystem::FileStep step, const std::string&) { return step != FileSystem::FileStep::Rename; });
    EXPECT_FALSE(Manager()->ResetProfileStorage(anna));
    // Cleared before the checks so that later file operations are not refused.
    FileSystem::SetFileStepHook(nullptr);
    EXPECT_TRUE(Exists(anna->GetDocumentPath()));
    EXPECT_TRUE(Exists(anna->GetFolder() + "hall.xml"));
    // The record names the folder without its trailing separator, which is why one character is
    // dropped from GetFolder().
    EXPECT_EQ(Records().back(), "4|ResetProfileStorage() - cannot move \"" +
                                    anna->GetFolder().substr(0, anna->GetFolder().size() - 1) +
                                    "\" out of the way (the rename was refused) [1]");
    EXPECT_EQ(GameFlowTest::ToldFolders(),
              std::vector<std::string>{anna->GetFolder() + " not reset: the rename was refused"});
}

// What a new game left that cannot be removed (a folder of mode 000, as a player's may be after a reset whose removal
// failed) does not stand in the way of the next: the saved game goes aside under the next free name and is removed, and
// the leftover stays until it can be removed, at the next start.
TEST_F(ProfileSelectionTest, ALeftoverThatCannotBeRemovedDoesNotBlockANewGame)
{
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    Manager()->SelectProfile(anna);
    ASSERT_TRUE(Manager()->SaveActiveProfile() && Manager()->Save());
    const std::string folder = anna->GetFolder();
    // bare is the folder without its trailing separator, and the leftover takes bare plus
    // ".discarded", so it occupies the name a reset would move the saved game aside under.
    const std::string bare = folder.substr(0, folder.size() - 1);
    const std::string leftover = bare + ".discarded";
    ASSERT_TRUE(FileSystem::CreateFolders(leftover));
    WriteFile(leftover + "/hall.xml", "<scene/>");
    namespace fs = std::filesystem;
    // Mode none only prevents removal where permissions are enforced, so the resets run inside
    // RunWherePermissionsBind; when run.ran is false, the test skips.
    fs::permissions(leftover, fs::perms::none);
    const TestSupport::PermissionsBindRun run = TestSupport::RunWherePermissionsBind([&] {
        std::string answer;
        // Two resets in a row show that the leftover blocks neither the first nor a later one.
        for (int reset = 0; reset < 2; ++reset)
        {
            WriteFile(folder + "hall.xml", "<scene/>"); // the game played since
            answer += Manager()->ResetProfileStorage(anna) ? "reset" : "not reset";
            answer += FileSystem::ListFolder(folder).empty() ? ", emptied\n" : ", kept\n";
        }
        return answer;
    });
    // Permissions are restored before any skip or check so that the leftover can be read and
    // cleaned up afterwards.
    fs::permissions(leftover, fs::perms::owner_all);
    if (!run.ran)
        GTEST_SKIP() << "no user namespace of its own for the check";
    EXPECT_EQ(run.answer, "reset, emptied\nreset, emptied\n");
    EXPECT_EQ(ReadFile(leftover + "/hall.xml"), "<scene/>") << "the leftover as it was";
    // No ".2" folder is left behind, so the saved game that was moved aside was also removed.
    EXPECT_FALSE(Exists(leftover + ".2"));

    // A fresh manager's Load removes the leftover once its mode allows it.
    ProfileManager::DestroyInstance();
    ASSERT_TRUE(Manager()->Load());
    EXPECT_FALSE(Exists(leftover)) << "removed once it can be";
    EXPECT_TRUE(FileSystem::IsFolder(folder));
}

// A profile folder that may not be searched (mode 000, as after a backup restored with other owners) hides whether its
// saved game is there: its document is one that cannot be read, not a missing one. The player is told, "New game"
// empties no folder, and made searchable again the folder holds the saved game as it was.
TEST_F(ProfileSelectionTest, AProfileFolderThatMayNotBeSearchedHoldsADocumentThatCannotBeRead)
{
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    Manager()->SelectProfile(anna);
    User("game")->SetInt(Name("chapter"), 4);
    ASSERT_TRUE(Manager()->SaveActiveProfile() && Manager()->Save());
    const std::string folder = anna->GetFolder();
    const std::string document = ReadFile(anna->GetDocumentPath());
    // The manager is destroyed and anna released so that the profile is read anew from disk while
    // its folder cannot be searched.
    ProfileManager::DestroyInstance();
    anna = nullptr;

    namespace fs = std::filesystem;
    fs::permissions(folder, fs::perms::none);
    const TestSupport::PermissionsBindRun run = TestSupport::RunWherePermissionsBind([] {
        GameFlowTest::RecordToldFolders();
        if (!Manager()->Load() || !Manager()->SelectStoredActiveProfile())
            return std::string("the list did not load");
        std::string answer = Manager()->LoadActiveProfile() ? "read\n" : "";
        for (const std::string& told : GameFlowTest::ToldFolders())
            answer += told + "\n";
        answer += Manager()->ResetProfileStorage(Manager()->GetActiveProfile()) ? "reset" : "not reset";
        return answer;
    });
    fs::permissions(folder, fs::perms::owner_all);
    if (!run.ran)
        GTEST_SKIP() << "no user namespace of its own for the check";
    // There is no "read" line, so LoadActiveProfile failed; one message tells the player the
    // folder could not be read, and the reset was refused.
    EXPECT_EQ(run.answer, folder + " unread: Permission denied\nnot reset");
    // The document is unchanged and no ".discarded" folder exists, so the refused reset moved
    // nothing.
    EXPECT_EQ(ReadFile(folder + "profile.xml"), document);
    EXPECT_FALSE(Exists(folder.substr(0, folder.size() - 1) + ".discarded"));
}

} // namespace
