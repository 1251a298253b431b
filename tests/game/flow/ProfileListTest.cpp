#include "tests/game/flow/ProfileFixture.h"

#include "resources/ApplicationDefinition.h"
#include "resources/ApplicationInstance.h"
#include "resources/FileFaults.h"
#include "resources/FileSystem.h"

#include <cerrno>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using GameFlowTest::ProfileFixture;
using TestSupport::Exists;
using TestSupport::ReadFile;
using TestSupport::WriteFile;
using UserProfiles::ProfileManager;
using UserProfiles::ProfilePtr;

namespace
{

class ProfileListTest : public ProfileFixture
{
  protected:
    std::vector<std::u16string> Names() const
    {
        std::vector<std::u16string> names;
        for (const ProfilePtr& profile : UserProfiles::ProfileManager::Instance()->GetProfiles())
            names.push_back(profile->GetName());
        return names;
    }
};

TEST_F(ProfileListTest, WritesTheListDocumentAndReadsItsNamesBack)
{
    ProfilePtr aero = Manager()->CreateProfile(u" \u00C6r\u00F8 ");
    ProfilePtr snow = Manager()->CreateProfile(u"\u96EA");
    ASSERT_TRUE(aero && snow);
    Manager()->SelectProfile(aero);
    ASSERT_TRUE(Manager()->Save());

    EXPECT_EQ(ReadFile(ListPath()), "<profiles id=\"3\" version=\"2\">\n"
                                    "    <profile id=\"1\">\n"
                                    "        <param name=\"name\" value=\"\xC3\x86r\xC3\xB8\" />\n"
                                    "    </profile>\n"
                                    "    <profile id=\"2\">\n"
                                    "        <param name=\"name\" value=\"\xE9\x9B\xAA\" />\n"
                                    "    </profile>\n"
                                    "    <param name=\"active-profile\" value=\"1\" />\n"
                                    "</profiles>\n");

    ProfileManager::DestroyInstance();
    ASSERT_TRUE(Manager()->Load());
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"\u00C6r\u00F8", u"\u96EA"}));
    ASSERT_TRUE(Manager()->GetStoredActiveProfile());
    EXPECT_EQ(Manager()->GetStoredActiveProfile()->GetId(), 1u);
    EXPECT_EQ(Manager()->GetStoredActiveProfile()->GetFolder(), Folder(1));
    EXPECT_EQ(Manager()->GetNextId(), 3u);
    EXPECT_FALSE(Manager()->GetActiveProfile()); // loading selects nothing
}

// Every way the list can fail to load: the message and its level, and whether the file was kept aside so that the
// next save cannot write over it.
TEST_F(ProfileListTest, RefusesADamagedListWithItsMessageAndKeepsItAside)
{
    const std::string path = ListPath();
    struct Case
    {
        const char* name;
        std::string content; // empty with `folder` false: no file at all
        bool folder;
        std::string record;
        bool keptAside;
    };
    const std::vector<Case> cases = {
        {"missing", "", false, "1|Load() - file \"" + path + "\" does not exist", false},
        {"folder", "", true, "4|Load() - \"" + path + "\" does not name a file", false},
        {"empty", " ", false,
         "4|Load() - error parsing document \"" + path + "\": \"Error document empty.\" (12) [1:1]", true},
        {"truncated", "<profiles id=\"2\" version=\"2\"><profile id=\"1\"><param name=\"name\" val", false,
         "4|Load() - error parsing document \"" + path + "\": \"Error reading Attributes.\" (6) [2:66]", true},
        {"garbage", "\x01\x02 not xml at all", false,
         "4|Load() - error parsing document \"" + path + "\": \"Error document empty.\" (12) [1:1]", true},
        {"no root", "<!-- nothing -->", false, "4|Load() - invalid document [" + path + "]", true},
        {"wrong root", "<settings id=\"1\" version=\"2\"/>", false, "4|Load() - malformed document [" + path + "]",
         true},
        {"no id", "<profiles version=\"2\"/>", false, "4|Load() - malformed document: id expected [" + path + "]",
         true},
        {"no version", "<profiles id=\"1\"/>", false, "4|Load() - malformed document: version expected [" + path + "]",
         true},
        {"version 1", "<profiles id=\"1\" version=\"1\"/>", false, "", true},
        {"version 3", "<profiles id=\"1\" version=\"3\"/>", false, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FileSystem::RemoveAll(path);
        FileSystem::RemoveAll(path + ".bad");
        if (c.folder)
            FileSystem::CreateFolders(path);
        else if (!c.content.empty())
            WriteFile(path, c.content);
        ProfileManager::DestroyInstance();
        m_log.Clear();

        EXPECT_FALSE(Manager()->Load());
        std::vector<std::string> expected;
        if (!c.record.empty())
            expected.push_back(c.record);
        if (c.keptAside)
            expected.push_back("3|\"" + path + "\" does not load; kept aside as \"" + path + ".bad\"");
        EXPECT_EQ(Records(), expected);
        EXPECT_EQ(ReadFile(path + ".bad"), c.keptAside ? c.content : "");
        EXPECT_EQ(Exists(path), c.folder);
        EXPECT_TRUE(Manager()->GetProfiles().empty());

        // The game goes on without profiles, and its list is saved anew beside the kept one.
        if (!c.folder)
        {
            ASSERT_TRUE(Manager()->Save());
            EXPECT_EQ(ReadFile(path + ".bad"), c.keptAside ? c.content : "");
        }
    }
}

// Each damaged list is kept under a name of its own: a later copy never replaces an earlier one.
TEST_F(ProfileListTest, ASecondDamagedListDoesNotReplaceTheFirstCopy)
{
    const std::string path = ListPath();
    const std::string contents[] = {"<profiles id=\"2\" version=\"2\"><profile id=\"1\">", "<profiles",
                                    "<profiles id=\"1\" version=\"7\"/>"};
    const std::string aside[] = {path + ".bad", path + ".bad.2", path + ".bad.3"};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        WriteFile(path, contents[i]);
        ProfileManager::DestroyInstance();
        m_log.Clear();
        EXPECT_FALSE(Manager()->Load());
        EXPECT_EQ(Records().back(), "3|\"" + path + "\" does not load; kept aside as \"" + aside[i] + "\"");
        ASSERT_TRUE(Manager()->Save());
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadFile(aside[i]), contents[i]) << aside[i];
}

TEST_F(ProfileListTest, KeepsTheFirstFourProfilesOfALongerList)
{
    std::string list = "<profiles id=\"6\" version=\"2\">";
    for (int id = 1; id <= 5; ++id)
        list += "<profile id=\"" + std::to_string(id) + "\"><param name=\"name\" value=\"P" + std::to_string(id) +
                "\"/></profile>";
    list += "<param name=\"active-profile\" value=\"5\"/></profiles>";
    WriteFile(ListPath(), list);

    ASSERT_TRUE(Manager()->Load());
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"P1", u"P2", u"P3", u"P4"}));
    const std::vector<std::string> records = Records();
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(records.end() - 2, records.end()),
              (std::vector<std::string>{
                  "1|Load() - profile limit exceeded [" + ListPath() + "]",
                  "3|Load() - the active profile [5] is not in the list; no profile is active",
              }));
    EXPECT_FALSE(Manager()->GetStoredActiveProfile()); // the fifth is not held
}

// A damaged entry costs only itself: the entries after it load, the stored active profile is read, and the next
// save keeps every good profile.
TEST_F(ProfileListTest, SkipsDamagedEntriesAndReadsOnToTheRest)
{
    WriteFile(ListPath(), "<profiles id=\"12\" version=\"2\">\n"
                          "<profile id=\"1\"><param name=\"name\" value=\"Anna\"/></profile>\n"
                          "<profile id=\"2\"><param name=\"name\" value=\"\"/></profile>\n"
                          "<profile id=\"3\"><param name=\"name\" value=\"Bert\"/></profile>\n"
                          "<profile><param name=\"name\" value=\"No id\"/></profile>\n"
                          "<profile id=\"5\"><param name=\"title\" value=\"No name\"/></profile>\n"
                          "<profile id=\"7\"><param name=\"name\" value=\" \xE3\x80\x80 \"/></profile>\n"
                          "<profile id=\"8\"><param name=\"name\" value=\" ANNA \"/></profile>\n"
                          "<profile id=\"3\"><param name=\"name\" value=\"Same folder\"/></profile>\n"
                          "<profile id=\"10\"><param name=\"name\" value=\"Cl\xC3\xA4re\"/></profile>\n"
                          "<param name=\"active-profile\" value=\"3\"/>\n"
                          "</profiles>\n");
    for (unsigned id : {1u, 3u, 10u})
        FileSystem::CreateFolders(Folder(id));

    ASSERT_TRUE(Manager()->Load());
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Anna", u"Bert", u"Cl\u00E4re"}));
    ASSERT_TRUE(Manager()->GetStoredActiveProfile());
    EXPECT_EQ(Manager()->GetStoredActiveProfile()->GetName(), u"Bert");
    EXPECT_EQ(Records(), (std::vector<std::string>{
                             "1|Load() - failed to read profile",
                             "1|Load() - failed to read profile",
                             "1|Load() - failed to read profile",
                             "4|Load() - got empty profile name [7]",
                             "4|Load() - got duplicate profile name [8]",
                             "4|Load() - got duplicate profile id [3]",
                         }));

    ASSERT_TRUE(Manager()->Save());
    ProfileManager::DestroyInstance();
    ASSERT_TRUE(Manager()->Load());
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Anna", u"Bert", u"Cl\u00E4re"}));
}

// A name with bytes that are not UTF-8 (written by another program) keeps its profile, progress and selection: the
// bad bytes are replaced and the profile goes on under the mended name.
TEST_F(ProfileListTest, MendsANameThatIsNotUtf8AndKeepsItsProfile)
{
    WriteFile(ListPath(), "<profiles id=\"3\" version=\"2\">"
                          "<profile id=\"1\"><param name=\"name\" value=\"Anna\"/></profile>"
                          "<profile id=\"2\"><param name=\"name\" value=\"Ren\xE9\"/></profile>"
                          "<param name=\"active-profile\" value=\"2\"/></profiles>");
    FileSystem::CreateFolders(Folder(1));
    FileSystem::CreateFolders(Folder(2));

    ASSERT_TRUE(Manager()->Load());
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Anna", u"Ren\uFFFD"}));
    ASSERT_TRUE(Manager()->GetStoredActiveProfile());
    EXPECT_EQ(Manager()->GetStoredActiveProfile()->GetId(), 2u);
    EXPECT_EQ(Manager()->GetStoredActiveProfile()->GetFolder(), Folder(2));
    EXPECT_EQ(Records(), (std::vector<std::string>{"3|Load() - profile name is not UTF-8, kept with its bad bytes "
                                                   "replaced [2]"}));

    ASSERT_TRUE(Manager()->Save());
    ProfileManager::DestroyInstance();
    ASSERT_TRUE(Manager()->Load());
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Anna", u"Ren\uFFFD"}));
    ASSERT_TRUE(Manager()->GetStoredActiveProfile());
    EXPECT_EQ(Manager()->GetStoredActiveProfile()->GetId(), 2u);
}

// A list that did not read whole is kept beside, as it was read, before the next save writes it without what it
// could not read; a list that read whole is not.
TEST_F(ProfileListTest, AListThatDidNotReadWholeIsKeptBesideBeforeTheNextSave)
{
    const std::string entry1 = "<profile id=\"1\"><param name=\"name\" value=\"Anna\"/></profile>";
    const struct
    {
        const char* label;
        std::string second;
        std::vector<unsigned> ids; // held after the load
        const char* record;
        bool keptBeside;
    } cases[] = {
        {"whole", "<profile id=\"2\"><param name=\"name\" value=\"Bert\"/></profile>", {1, 2}, nullptr, false},
        {"negative id",
         "<profile id=\"-6\"><param name=\"name\" value=\"Bert\"/></profile>",
         {1},
         "1|Load() - failed to read profile",
         true},
        {"duplicate name",
         "<profile id=\"2\"><param name=\"name\" value=\"anna\"/></profile>",
         {1},
         "4|Load() - got duplicate profile name [2]",
         true},
        {"not UTF-8", "<profile id=\"2\"><param name=\"name\" value=\"\xFF\"/></profile>", {1, 2}, nullptr, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string list = "<profiles id=\"7\" version=\"2\">" + entry1 + c.second +
                                 "<param name=\"active-profile\" value=\"1\"/></profiles>";
        FileSystem::RemoveAll(ListPath() + ".bad.2");
        // A copy kept from an earlier damage is never replaced: the new one takes the next free name.
        WriteFile(ListPath() + ".bad", "earlier copy");
        WriteFile(ListPath(), list);
        ProfileManager::DestroyInstance();
        m_log.Clear();

        ASSERT_TRUE(Manager()->Load());
        std::vector<unsigned> ids;
        for (const ProfilePtr& profile : Manager()->GetProfiles())
            ids.push_back(profile->GetId());
        EXPECT_EQ(ids, c.ids);
        const std::vector<std::string> records = Records();
        if (c.record)
        {
            EXPECT_NE(std::find(records.begin(), records.end(), c.record), records.end());
        }
        EXPECT_EQ(ReadFile(ListPath()), list) << "nothing is written before the save";

        ASSERT_TRUE(Manager()->Save());
        EXPECT_EQ(ReadFile(ListPath() + ".bad"), "earlier copy");
        EXPECT_EQ(ReadFile(ListPath() + ".bad.2"), c.keptBeside ? list : "");
        EXPECT_NE(ReadFile(ListPath()), list);
        if (c.keptBeside)
        {
            // Once kept, later saves leave the kept list alone.
            WriteFile(ListPath() + ".bad.2", "kept");
            ASSERT_TRUE(Manager()->Save());
            EXPECT_EQ(ReadFile(ListPath() + ".bad.2"), "kept");
            EXPECT_FALSE(TestSupport::Exists(ListPath() + ".bad.3"));
        }
    }
}

// Every temporary file and copy the game writes in the user folder is its own: a link planted at its name, pointing
// outside, is not written through nor put in the document's place. The file it points at stays as it was, and the
// document is a plain file with the new content.
TEST_F(ProfileListTest, ALinkPlantedAtATemporaryNameIsNotWrittenThrough)
{
    TestSupport::TempFolder outside;
    const std::string target = outside.Path() + "/target.txt";
    const std::string skipped = "<profiles id=\"3\" version=\"2\"><profile id=\"1\"><param name=\"name\" "
                                "value=\"Anna\"/></profile><profile id=\"-2\"/></profiles>";
    const struct
    {
        const char* link;     // in the user folder
        const char* document; // what the save writes
        std::function<bool()> save;
        const char* content; // a part of the document's new content
    } cases[] = {
        {"profiles.xml.saving", "profiles.xml", [] { return Manager()->Save(); }, "Anna"},
        {"1/profile.xml.saving", "1/profile.xml", [] { return Manager()->SaveActiveProfile(); }, "<profile"},
        {"profiles.xml.bad.saving", "profiles.xml.bad", [] { return Manager()->Save(); }, "id=\"-2\""},
        {"settings.xml.saving", "settings.xml",
         [] { return LowLevel::ApplicationInstance::Instance()->SaveSettings(); }, "<settings"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.link);
        ProfileManager::DestroyInstance();
        FileSystem::RemoveAll(ListPath() + ".bad");
        WriteFile(ListPath(), skipped); // the next list save keeps it beside first
        ASSERT_TRUE(Manager()->Load());
        Manager()->SelectProfile(Manager()->FindProfileById(1));
        WriteFile(target, "outside");
        std::filesystem::remove(m_user + c.link);
        std::filesystem::create_symlink(target, m_user + c.link);

        EXPECT_TRUE(c.save());
        EXPECT_EQ(ReadFile(target), "outside");
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(m_user + c.document)));
        EXPECT_NE(ReadFile(m_user + c.document).find(c.content), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(m_user + c.link)));
    }
    LowLevel::ApplicationInstance::DestroyInstance();
    LowLevel::ApplicationDefinition::DestroyInstance();
}

// The stored active profile comes from "active-profile": none when it is absent or 0, and none as well when it names
// a profile the list does not hold, which is logged (the game then asks the player for a profile).
TEST_F(ProfileListTest, AnActiveIdTheListDoesNotHoldIsLoggedAndNoneIsStored)
{
    const struct
    {
        const char* label;
        const char* active; // null: no "active-profile"
        unsigned stored;    // 0: none
        const char* record;
    } cases[] = {
        {"absent", nullptr, 0, nullptr},
        {"none", "0", 0, nullptr},
        {"known", "2", 2, nullptr},
        {"unknown", "9", 0, "3|Load() - the active profile [9] is not in the list; no profile is active"},
        {"dropped entry", "3", 0, "3|Load() - the active profile [3] is not in the list; no profile is active"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        std::string list = "<profiles id=\"10\" version=\"2\">"
                           "<profile id=\"1\"><param name=\"name\" value=\"Anna\"/></profile>"
                           "<profile id=\"2\"><param name=\"name\" value=\"Bert\"/></profile>"
                           "<profile id=\"3\"><param name=\"name\" value=\"anna\"/></profile>";
        if (c.active)
            list += std::string("<param name=\"active-profile\" value=\"") + c.active + "\"/>";
        WriteFile(ListPath(), list + "</profiles>");
        ProfileManager::DestroyInstance();
        m_log.Clear();

        ASSERT_TRUE(Manager()->Load());
        const ProfilePtr& stored = Manager()->GetStoredActiveProfile();
        EXPECT_EQ(stored ? stored->GetId() : 0u, c.stored);
        const std::vector<std::string> records = Records();
        const auto found = std::find_if(records.begin(), records.end(), [](const std::string& record) {
            return record.find("active profile") != std::string::npos;
        });
        EXPECT_EQ(found == records.end() ? std::string() : *found, c.record ? c.record : "");
    }
}

// A deleted profile is gone from the list on disk by the time its folder goes: a game killed before it saves the list
// again does not bring the profile back with an empty folder. While the list cannot be written, the folder stays
// with it.
TEST_F(ProfileListTest, RemovingAProfileWritesTheListBeforeTheFolderGoes)
{
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    ProfilePtr bert = Manager()->CreateProfile(u"Bert");
    ASSERT_TRUE(anna && bert);
    Manager()->SelectProfile(bert);
    ASSERT_TRUE(Manager()->Save());
    ASSERT_TRUE(WriteFile(bert->GetFolder() + "profile.xml", "<profile version=\"3\"/>"));

    ASSERT_TRUE(Manager()->RemoveProfile(bert));
    EXPECT_FALSE(Exists(Folder(2)));
    // No save follows, as when the game is killed with the profile dialog open.
    ProfileManager::DestroyInstance();
    m_log.Clear();
    ASSERT_TRUE(Manager()->Load());
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Anna"}));
    EXPECT_FALSE(Manager()->GetStoredActiveProfile()) << "the deleted profile was the active one";
    EXPECT_FALSE(Exists(Folder(2)));
    EXPECT_TRUE(Records().empty());

    // The list cannot be replaced: the profile leaves the game, its folder stays named by the list on disk.
    anna = Manager()->GetProfiles().front();
    FileSystem::RemoveAll(ListPath());
    FileSystem::CreateFolders(ListPath());
    ASSERT_TRUE(Manager()->RemoveProfile(anna));
    EXPECT_TRUE(Manager()->GetProfiles().empty());
    EXPECT_TRUE(FileSystem::IsFolder(Folder(1)));
    const std::vector<std::string> records = Records();
    EXPECT_NE(std::find(records.begin(), records.end(),
                        "4|RemoveProfile() - the list was not written; the folder \"" + Folder(1) + "\" stays [1]"),
              records.end());
}

// A list that cannot be written is told to the player as progress not kept in the user folder, with the file and the
// reason in the log.
TEST_F(ProfileListTest, AListThatCannotBeWrittenIsToldWithTheUserFolder)
{
    GameFlowTest::RecordToldFolders();
    ASSERT_TRUE(Manager()->CreateProfile(u"Anna"));
    const struct
    {
        const char* blocker; // a folder made at this path refuses the write
        const char* reason;
    } cases[] = {
        {"profiles.xml.saving/inside", "Is a directory"},
        {"profiles.xml/inside", "not a file"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.blocker);
        GameFlowTest::ToldFolders().clear();
        Game::SaveOutcomeRecorder::DestroyInstance();
        ASSERT_TRUE(FileSystem::CreateFolders(m_user + c.blocker));
        m_log.Clear();
        EXPECT_FALSE(Manager()->Save());
        EXPECT_EQ(GameFlowTest::ToldFolders(), std::vector<std::string>{m_user});
        EXPECT_EQ(
            Records("game.saves"),
            (std::vector<std::string>{"3|Progress not kept: \"" + ListPath() + "\" was not saved (" + c.reason + ")",
                                      "2|The player is told that progress cannot be kept in \"" + m_user + "\""}));
        const std::string blocker = c.blocker;
        FileSystem::RemoveAll(m_user + blocker.substr(0, blocker.find('/')));
    }
}

// A document whose folder cannot be put on disk after the rename (mode 0300 refuses the open the folder's sync needs)
// is replaced all the same: the save says so, the file holds the new content, and the player is told that the progress
// is saved but not yet safe on disk, naming the folder.
TEST_F(ProfileListTest, ADocumentWhoseFolderCannotBePutOnDiskIsReplacedAndTold)
{
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    ASSERT_TRUE(anna);
    Manager()->SelectProfile(anna);
    const struct
    {
        const char* label;
        std::string folder;
        std::string file;
        std::function<bool()> save;
        const char* content; // a part of the new content
    } cases[] = {
        {"the list", m_user, ListPath(), [] { return Manager()->Save(); }, "value=\"Anna\""},
        {"a profile's document", Folder(1), anna->GetDocumentPath(), [] { return Manager()->SaveActiveProfile(); },
         "<profile version"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        GameFlowTest::RecordToldFolders();
        Game::SaveOutcomeRecorder::DestroyInstance();
        const std::string bare = c.folder.substr(0, c.folder.size() - 1);
        FileSystem::SetFileStepHook([bare](FileSystem::FileStep step, const std::string& path) {
            return step != FileSystem::FileStep::Sync || path != bare;
        });
        m_log.Clear();
        const bool saved = c.save();
        FileSystem::SetFileStepHook(nullptr);
        EXPECT_TRUE(saved);
        EXPECT_NE(ReadFile(c.file).find(c.content), std::string::npos);
        EXPECT_EQ(GameFlowTest::ToldFolders(), std::vector<std::string>{c.folder + " not on disk: Input/output error"});
        EXPECT_EQ(
            Records("game.saves"),
            (std::vector<std::string>{"3|Progress kept, not on disk: \"" + c.file +
                                          "\" was replaced, but its folder could not be put on disk "
                                          "(Input/output error)",
                                      "2|The player is told that progress is not on disk in \"" + c.folder + "\""}));
    }
}

// A list whose bytes cannot be read (a permission, an input/output error) is not damage: it stays as it is, the player
// is told with the folder and the cause, and no save of the run writes over it; the next start that reads it has every
// profile back.
TEST_F(ProfileListTest, AListThatCannotBeReadIsLeftAsItIsAndNotWrittenOver)
{
    GameFlowTest::RecordToldFolders();
    ASSERT_TRUE(Manager()->CreateProfile(u"Anna"));
    ASSERT_TRUE(Manager()->Save());
    const std::string list = ReadFile(ListPath());
    const std::string path = ListPath();
    ProfileManager::DestroyInstance();
    FileSystem::SetFileReadHook([path](const std::string& read) { return read == path ? EIO : 0; });
    m_log.Clear();
    EXPECT_FALSE(Manager()->Load());
    FileSystem::SetFileReadHook(nullptr);
    EXPECT_EQ(Records(),
              std::vector<std::string>{"4|Load() - failed to read document file \"" + path + "\": Input/output error"});
    EXPECT_EQ(GameFlowTest::ToldFolders(), std::vector<std::string>{m_user + " unread: Input/output error"});

    // The run goes on without profiles, and the list is not written.
    m_log.Clear();
    EXPECT_FALSE(Manager()->Save());
    const std::vector<std::string> saves = Records("game.saves");
    ASSERT_FALSE(saves.empty());
    EXPECT_EQ(saves.front(),
              "3|Progress not kept: \"" + path + "\" was not saved (could not be read (Input/output error))");
    EXPECT_EQ(ReadFile(path), list);
    EXPECT_FALSE(Exists(path + ".bad"));
    EXPECT_TRUE(FileSystem::IsFolder(Folder(1)));

    ProfileManager::DestroyInstance();
    ASSERT_TRUE(Manager()->Load());
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"Anna"});
    EXPECT_TRUE(Manager()->Save());
}

// While the list cannot be read no profile is made, since any id may be one it names: a listed profile whose folder is
// gone (removed by hand, or a new game killed midway) would lose its id to the new profile, and the next start that
// reads the list would go on with the new profile's game under the listed name.
TEST_F(ProfileListTest, NoProfileIsMadeWhileTheListCannotBeRead)
{
    ASSERT_TRUE(Manager()->CreateProfile(u"First") && Manager()->CreateProfile(u"Second"));
    ASSERT_TRUE(Manager()->Save());
    const std::string path = ListPath();
    const std::string list = ReadFile(path);
    ASSERT_TRUE(FileSystem::RemoveAll(Folder(2)));
    ProfileManager::DestroyInstance();
    FileSystem::SetFileReadHook([path](const std::string& read) { return read == path ? EACCES : 0; });
    EXPECT_FALSE(Manager()->Load());
    FileSystem::SetFileReadHook(nullptr);

    m_log.Clear();
    EXPECT_FALSE(Manager()->CanCreateProfiles());
    EXPECT_FALSE(Manager()->CreateProfile(u"Bea"));
    EXPECT_TRUE(Manager()->GetProfiles().empty());
    EXPECT_EQ(Records(), std::vector<std::string>{"4|CreateProfile() - \"" + path +
                                                  "\" could not be read (Permission denied); no profile is made "
                                                  "until it is read"});
    EXPECT_FALSE(Exists(Folder(2)));
    EXPECT_EQ(ReadFile(path), list);

    ProfileManager::DestroyInstance();
    ASSERT_TRUE(Manager()->Load());
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"First", u"Second"}));
    EXPECT_TRUE(Manager()->CanCreateProfiles());
}

// A new profile takes only an id at whose name nothing stands: a file there (the player's own, another program's)
// stays as it is, and the next id is taken.
TEST_F(ProfileListTest, ANewProfileTakesNoIdWhereAFileStands)
{
    ASSERT_TRUE(WriteFile(m_user + "1", "mine"));
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    ASSERT_TRUE(anna);
    EXPECT_EQ(anna->GetId(), 2u);
    EXPECT_EQ(ReadFile(m_user + "1"), "mine");
    EXPECT_TRUE(FileSystem::IsFolder(Folder(2)));
}

// The list holds names of at most 1,023 UTF-8 bytes, which is what it writes: a longer name read from it is cut
// to that at a character boundary (logged), so the profile loads and the list can be saved again.
TEST_F(ProfileListTest, ANameLongerThanTheListWritesIsCutAtACharacterBoundary)
{
    auto repeat = [](const std::string& unit, size_t times) {
        std::string text;
        for (size_t i = 0; i < times; ++i)
            text += unit;
        return text;
    };
    const struct
    {
        const char* label;
        std::string name;
        std::string kept;
        bool cut;
    } cases[] = {
        {"two-byte letters", repeat("\xC3\xA9", 600), repeat("\xC3\xA9", 511), true},
        {"three-byte letters after one", "a" + repeat("\xE9\x9B\xAA", 400), "a" + repeat("\xE9\x9B\xAA", 340), true},
        {"four-byte letters", repeat("\xF0\x9F\x97\x9D", 300), repeat("\xF0\x9F\x97\x9D", 255), true},
        {"exactly the limit", repeat("a", 1023), repeat("a", 1023), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string list = "<profiles id=\"2\" version=\"2\"><profile id=\"1\"><param name=\"name\" value=\"" +
                                 c.name + "\"/></profile><param name=\"active-profile\" value=\"1\"/></profiles>";
        WriteFile(ListPath(), list);
        FileSystem::RemoveAll(ListPath() + ".bad");
        FileSystem::CreateFolders(Folder(1));
        ProfileManager::DestroyInstance();
        m_log.Clear();

        ASSERT_TRUE(Manager()->Load());
        ASSERT_EQ(Manager()->GetProfiles().size(), 1u);
        const ProfilePtr profile = Manager()->GetProfiles().front();
        EXPECT_EQ(profile->GetNarrowName(), c.kept);
        EXPECT_EQ(Manager()->GetStoredActiveProfile(), profile);
        std::vector<std::string> expected;
        if (c.cut)
            expected.push_back("3|Load() - profile name longer than 1023 bytes, cut to " +
                               std::to_string(c.kept.size()) + " [1]");
        EXPECT_EQ(Records(), expected);

        // Saved again (the list as read kept beside it) and read back as it was cut.
        ASSERT_TRUE(Manager()->Save());
        EXPECT_EQ(ReadFile(ListPath() + ".bad"), c.cut ? list : "");
        ProfileManager::DestroyInstance();
        m_log.Clear();
        ASSERT_TRUE(Manager()->Load());
        ASSERT_EQ(Manager()->GetProfiles().size(), 1u);
        EXPECT_EQ(Manager()->GetProfiles().front()->GetNarrowName(), c.kept);
        EXPECT_TRUE(Records().empty());
    }
}

TEST_F(ProfileListTest, RecreatesAMissingProfileFolder)
{
    WriteFile(ListPath(), "<profiles id=\"3\" version=\"2\">"
                          "<profile id=\"1\"><param name=\"name\" value=\"Gone\"/></profile>"
                          "<profile id=\"2\"><param name=\"name\" value=\"Blocked\"/></profile>"
                          "</profiles>");
    WriteFile(m_user + "2", "a file where the folder belongs");

    ASSERT_TRUE(Manager()->Load());
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Gone", u"Blocked"}));
    EXPECT_TRUE(FileSystem::IsFolder(Folder(1)));
    EXPECT_TRUE(FileSystem::IsFolder(Folder(2)));
    const std::vector<std::string> records = Records();
    EXPECT_NE(std::find(records.begin(), records.end(), "3|Load() - invalid profile storage, recreate [1]"),
              records.end());
    EXPECT_NE(std::find(records.begin(), records.end(), "3|Load() - invalid profile storage, recreate [2]"),
              records.end());
    EXPECT_FALSE(Manager()->GetStoredActiveProfile()); // no "active-profile"
}

// A profile whose folder is a symbolic link (to a folder elsewhere, to one on a disk not mounted, to itself) keeps its
// place in the list; deleting it removes the link, never what the link points to.
TEST_F(ProfileListTest, DeletingAProfileWhoseFolderIsALinkRemovesTheLinkAlone)
{
    namespace fs = std::filesystem;
    const TestSupport::TempFolder outside;
    const std::string elsewhere = outside / "saves";
    ASSERT_TRUE(WriteFile(elsewhere + "/profile.xml", "<profile version=\"3\"/>"));
    const struct
    {
        const char* name;
        std::string target;
    } cases[] = {
        {"a folder elsewhere", elsewhere}, {"a disk not mounted", outside / "unmounted/saves"}, {"itself", "1"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProfileManager::DestroyInstance();
        FileSystem::RemoveAll(m_user);
        ASSERT_TRUE(WriteFile(ListPath(), "<profiles id=\"2\" version=\"2\">"
                                          "<profile id=\"1\"><param name=\"name\" value=\"Anna\"/></profile>"
                                          "</profiles>"));
        fs::create_symlink(c.target, m_user + "1");
        ASSERT_TRUE(Manager()->Load());
        ASSERT_EQ(Names(), std::vector<std::u16string>{u"Anna"});
        ASSERT_TRUE(Manager()->RemoveProfile(Manager()->GetProfiles().front()));
        EXPECT_FALSE(fs::exists(fs::symlink_status(m_user + "1")));
        EXPECT_EQ(ReadFile(elsewhere + "/profile.xml"), "<profile version=\"3\"/>");
        EXPECT_FALSE(fs::exists(outside / "unmounted"));
    }
}

// "New game" moves the profile's folder aside before it removes it: what a kill after the new folder was made left is
// removed at the next start (the player chose to lose it), and so is one of an id no listed profile has. A folder of
// another name stays.
TEST_F(ProfileListTest, AFolderANewGameLeftAsideIsRemovedAtTheNextStart)
{
    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    ASSERT_TRUE(anna && Manager()->Save());
    WriteFile(m_user + "1.discarded/profile.xml", "<profile version=\"3\"/>");
    WriteFile(m_user + "7.discarded/hall.xml", "<scene/>");
    WriteFile(m_user + "notes.discarded/mine.txt", "mine");
    ProfileManager::DestroyInstance();
    ASSERT_TRUE(Manager()->Load());
    EXPECT_FALSE(Exists(m_user + "1.discarded"));
    EXPECT_FALSE(Exists(m_user + "7.discarded"));
    EXPECT_EQ(ReadFile(m_user + "notes.discarded/mine.txt"), "mine");
    EXPECT_TRUE(FileSystem::IsFolder(Folder(1)));
}

TEST_F(ProfileListTest, ChecksNamesTrimmedAndIgnoringCase)
{
    ASSERT_TRUE(Manager()->CreateProfile(u"anna"));
    ASSERT_TRUE(Manager()->CreateProfile(u"\u00E6R\u00D8"));
    struct Case
    {
        std::u16string name;
        int check;
    };
    const std::vector<Case> cases = {
        {u" Anna ", ProfileManager::kNameDuplicate},
        {u"\tANNA\u00A0", ProfileManager::kNameDuplicate},
        {u" \u00C6r\u00F8 ", ProfileManager::kNameDuplicate},
        {u"Anna B", ProfileManager::kNameUsable},
        {u"Ann", ProfileManager::kNameUsable},
        {u"   ", ProfileManager::kNameEmpty},
        {u"\u3000\u2003\n", ProfileManager::kNameEmpty},
        {u"", ProfileManager::kNameEmpty},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        EXPECT_EQ(Manager()->CheckProfileName(c.name), c.check);
        EXPECT_EQ(Manager()->IsProfileNameFree(c.name), c.check == ProfileManager::kNameUsable);
    }
    EXPECT_EQ(Manager()->FindProfile(u" ANNA "), Manager()->GetProfiles()[0]);
    EXPECT_FALSE(Manager()->FindProfile(u"Bert"));
}

TEST_F(ProfileListTest, CreatesAtMostFourProfilesEachInAFreshFolder)
{
    Settings::Section* defaults = CSettingsManager::Instance()->ObtainSection(Name("sound"), Settings::DEFAULT);
    defaults->SetInt(Name("volume"), 7);

    ProfilePtr anna = Manager()->CreateProfile(u"Anna");
    ASSERT_TRUE(anna);
    EXPECT_TRUE(FileSystem::IsFolder(anna->GetFolder()));
    int volume = 0;
    const Settings::Section* copied = anna->GetSettings().FindSection(Name("sound"));
    ASSERT_TRUE(copied && copied->GetInt(Name("volume"), volume));
    EXPECT_EQ(volume, 7);

    EXPECT_EQ(Manager()->CreateProfile(u" anna"), anna); // the existing one, nothing new
    EXPECT_FALSE(Manager()->CreateProfile(u""));
    EXPECT_FALSE(Manager()->CreateProfile(u"  ")); // no folder is left behind for it
    EXPECT_EQ(Manager()->GetProfiles().size(), 1u);
    EXPECT_FALSE(Exists(Folder(2)));

    ASSERT_TRUE(Manager()->CreateProfile(u"B") && Manager()->CreateProfile(u"C") && Manager()->CreateProfile(u"D"));
    EXPECT_FALSE(Manager()->CreateProfile(u"E"));
    EXPECT_FALSE(Manager()->AddProfile(new UserProfiles::Profile(99, Folder(99), u"E")));
    EXPECT_EQ(Manager()->GetProfiles().size(), 4u);
    EXPECT_EQ(Manager()->CreateProfile(u"c"), Manager()->GetProfiles()[2]);
}

// Folders left behind by earlier profiles are never taken over: the new profile would load their saved scenes.
TEST_F(ProfileListTest, NewProfilesSkipEveryFolderInTheirWayUpToABound)
{
    for (unsigned id = 1; id <= 10; ++id)
        FileSystem::CreateFolders(Folder(id) + "scenes");
    ProfilePtr profile = Manager()->CreateProfile(u"Eleventh");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->GetId(), 11u);
    EXPECT_EQ(Manager()->GetNextId(), 12u);

    WriteFile(ListPath(), "<profiles id=\"100\" version=\"2\"/>");
    ProfileManager::DestroyInstance();
    ASSERT_TRUE(Manager()->Load());
    for (unsigned id = 100; id < 100 + ProfileManager::kMaxIdCandidates; ++id)
        FileSystem::CreateFolder(Folder(id));
    m_log.Clear();
    EXPECT_FALSE(Manager()->CreateProfile(u"Nowhere"));
    EXPECT_TRUE(Manager()->GetProfiles().empty());
    EXPECT_EQ(Records().back(), "4|CreateProfile() - no free profile folder after 256 ids from 100");
}

} // namespace
