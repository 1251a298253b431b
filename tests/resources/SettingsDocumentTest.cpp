/*
 * Tests reading and writing XML settings documents. Settings::ReadFile takes a name relative to
 * the user data folder and refuses a document whose version is missing, non-numeric or
 * incompatible. It sends each section element to the manager domain named by its domain attribute,
 * the one-domain readers keep only their own domain, and WriteFile saves a single domain so that
 * it reads back equal. The fixture points APPDATA at a temporary root and destroys the log and
 * data-path singletons around each test, and expected log records are matched exactly per channel.
 */
#include "resources/SettingsDocument.h"
#include "core/DataPath.h"
#include "core/LowLevelLog.h"
#include "core/SettingsManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <string>
#include <vector>

using Settings::Manager;
using Settings::Section;
using TestSupport::LogCapture;
using TestSupport::ReadFile;
using TestSupport::ScopedEnv;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

namespace
{

// These are the log channels of the reader and the writer, and Records filters captured entries by
// them.
constexpr const char* kReader = "io.settings.reader.xml";
constexpr const char* kWriter = "io.settings.writer.xml";

// The user folder under a temporary root, a fresh manager and every record captured.
class SettingsDocumentTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Reset runs first so the singletons are rebuilt from this test's environment. The
        // application name is set before DataPath::Instance builds the user folder path.
        Reset();
        LowLevel::SetApplicationName("Brindlemoor Ledgerwyn");
        m_user = LowLevel::DataPath::Instance()->UserFolder;
    }
    void TearDown() override
    {
        Reset();
    }

    static void Reset()
    {
        LowLevel::Log::DestroyInstance();
        LowLevel::DataPath::DestroyInstance();
    }

    /// The records of `channel` as "level|text".
    std::vector<std::string> Records(const char* channel) const
    {
        std::vector<std::string> records;
        for (const auto& entry : m_log.Entries())
            if (entry.channel == channel)
                records.push_back(std::to_string(entry.level) + "|" + entry.text);
        return records;
    }

    int CurrentInt(const char* section, const char* key)
    {
        int value = -1;
        const Section* found = m_manager.FindSection(Name(section), Settings::CURRENT);
        // Reads the merged CURRENT domain and yields -1 when the section or key is absent, so only
        // values that survived the merge show up.
        return found && found->GetInt(Name(key), value) ? value : -1;
    }

    TempFolder m_root;
    // Members are built before SetUp in declaration order, so APPDATA already points at the
    // temporary root, which must be declared first, when SetUp asks for the user folder.
    ScopedEnv m_appData{"APPDATA", m_root.Path()};
    std::string m_user;
    LogCapture m_log;
    Manager m_manager;
};

TEST_F(SettingsDocumentTest, ReadsSectionsIntoTheirDomainsAndReportsBadOnes)
{
    // Domain names match in any case, so "User" and "user" both reach USER. Sections with no name,
    // an empty domain or the domain "current" are refused with one warning each, while the <other>
    // element is passed over without a record.
    WriteFile(m_user + "settings.xml", R"(<settings version="1">
  <section name="graphics" domain="User"><param name="width" type="int" value="1024"/></section>
  <section name="graphics" domain="user"><param name="width" type="int" value="1280"/>
                                          <param name="depth" type="int" value="32"/></section>
  <section name="sound" domain="SYSTEM"><param name="rate" type="uint" value="44100"/></section>
  <section domain="app"><param name="lost" type="int" value="1"/></section>
  <section name="lost" domain=""/>
  <section name="lost" domain="current"><param name="k" type="int" value="1"/></section>
  <other name="lost" domain="app"/>
</settings>)");

    // The read happens inside an update, and Merge afterwards fills CURRENT, which CurrentInt
    // reads.
    m_manager.BeginUpdate();
    ASSERT_TRUE(Settings::ReadFile("settings.xml", m_manager));
    m_manager.EndUpdate();
    m_manager.Merge();

    // Both "user" sections landed in one, the later value winning.
    EXPECT_EQ(CurrentInt("graphics", "width"), 1280);
    EXPECT_EQ(CurrentInt("graphics", "depth"), 32);
    EXPECT_NE(m_manager.FindSection(Name("graphics"), Settings::USER), nullptr);
    EXPECT_NE(m_manager.FindSection(Name("sound"), Settings::SYSTEM), nullptr);
    EXPECT_EQ(m_manager.FindSection(Name("lost"), Settings::CURRENT), nullptr);
    // APP stays empty because its only section element had no name and the other app element is
    // not a section.
    EXPECT_TRUE(m_manager.GetSectionManager(Settings::APP).GetSections().empty());

    const std::string path = m_user + "settings.xml";
    // Three level-4 warnings come in document order, followed by the level-0 success line carrying
    // the resolved full path.
    EXPECT_EQ(Records(kReader), (std::vector<std::string>{
                                    "4|ReadSettings() - Unspecified section name",
                                    "4|Unspecified section domain",
                                    "4|Invalid section domain \"current\"",
                                    "0|ReadFile() - susccessfully read settings from \"" + path + "\"",
                                }));
}

TEST_F(SettingsDocumentTest, RefusedFilesChangeNothing)
{
    WriteFile(m_user + "noversion.xml", R"(<settings><section name="s" domain="user"/></settings>)");
    WriteFile(m_user + "v2.xml", R"(<settings version="2"><section name="s" domain="user"/></settings>)");
    WriteFile(m_user + "text.xml", R"(<settings version="one"><section name="s" domain="user"/></settings>)");
    WriteFile(m_user + "broken.xml", R"(<settings version="1"><section></settings>)");
    // A folder carrying a file's name, which ReadFile must tell apart from a file.
    std::filesystem::create_directories(m_user + "folder.xml");

    // A missing file or a folder logs at level 1 and the other refusals at level 4. A non-numeric
    // version is reported as not specified, and only a readable but different version is called
    // incompatible.
    const struct
    {
        std::string name;
        std::vector<std::string> records;
    } cases[] = {
        {"", {"4|ReadFile() - invalid file name"}},
        {"missing.xml", {"1|ReadFile() - file does not exist \"" + m_user + "missing.xml\""}},
        {"folder.xml", {"1|ReadFile() - \"" + m_user + "folder.xml\" does not name a file"}},
        {"broken.xml", {"4|ReadFile() - failed to read document file \"" + m_user + "broken.xml\""}},
        {"noversion.xml",
         {"4|ReadSettings() - invalid version (not specified)",
          "4|ReadFile() - failed to read settings from \"" + m_user + "noversion.xml\""}},
        {"text.xml",
         {"4|ReadSettings() - invalid version (not specified)",
          "4|ReadFile() - failed to read settings from \"" + m_user + "text.xml\""}},
        {"v2.xml",
         {"4|ReadSettings() - invalid version (incompatible)",
          "4|ReadFile() - failed to read settings from \"" + m_user + "v2.xml\""}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_log.Clear();
        EXPECT_FALSE(Settings::ReadFile(c.name, m_manager));
        EXPECT_EQ(Records(kReader), c.records);
        // Every refused file holds a user section, so an empty USER domain shows that each file
        // was rejected before any section was read.
        EXPECT_TRUE(m_manager.GetSectionManager(Settings::USER).GetSections().empty());
    }
}

TEST_F(SettingsDocumentTest, UncheckedReaderTakesAnyVersionAndMergesOnce)
{
    TiXmlDocument document;
    document.Parse(R"(<anything><section name="s" domain="default"><param name="k" type="int" value="7"/></section>
                      <section name="s" domain="app"><param name="k" type="int" value="8"/></section></anything>)");
    struct Counter : Settings::SectionManagerListener
    {
        int calls = 0;
        void OnSectionManagerChanged(Settings::SectionManager&) override
        {
            ++calls;
        }
    } merged;
    // A listener on CURRENT counts change notifications, showing that the whole read causes a
    // single merge.
    m_manager.GetSectionManager(Settings::CURRENT).AddListener(&merged);

    // The unchecked reader accepts a root of any name with no version attribute.
    EXPECT_TRUE(Settings::ReadSettingsUnchecked(m_manager, document.RootElement()));
    EXPECT_EQ(CurrentInt("s", "k"), 7);
    EXPECT_EQ(merged.calls, 1 + 1 + 1); // one merge: cleared, one section made, done
    // The reader leaves no update open behind it.
    EXPECT_EQ(m_manager.GetUpdateDepth(), 0);

    // A null element fails both the unchecked and the checked reader, and each logs the same
    // warning.
    EXPECT_FALSE(Settings::ReadSettingsUnchecked(m_manager, nullptr));
    EXPECT_FALSE(Settings::ReadSettings(m_manager, nullptr));
    EXPECT_EQ(Records(kReader),
              (std::vector<std::string>{"4|ReadSettings() - invalid element", "4|ReadSettings() - invalid element"}));
    // The listener is a local object, so it is removed before it goes out of scope while the
    // fixture's manager lives on.
    m_manager.GetSectionManager(Settings::CURRENT).RemoveListener(&merged);
}

TEST_F(SettingsDocumentTest, OneDomainReaderSkipsOtherDomainsSilently)
{
    TiXmlDocument document;
    document.Parse(R"(<profile>
      <section name="options" domain="USER"><param name="hints" type="bool" value="true"/></section>
      <section name="options2" domain="app"><param name="k" type="int" value="1"/></section>
      <section name="options3" domain="bogus"/>
      <section domain="user"/>
      <section name="x"/>
    </profile>)");
    Settings::SectionManager user(Settings::USER);
    // The one-domain reader matches "USER" in any case and skips app and unknown-domain sections
    // without a record. It warns only for a missing name or domain, which gives one section and
    // two records.
    EXPECT_TRUE(Settings::ReadSettings(document.RootElement(), user));
    ASSERT_EQ(user.GetSections().size(), 1u);
    bool hints = false;
    EXPECT_TRUE(user.FindSection(Name("options"))->GetBool(Name("hints"), hints));
    EXPECT_TRUE(hints);
    EXPECT_EQ(Records(kReader), (std::vector<std::string>{"4|ReadSettings() - unspecified section name",
                                                          "4|ReadSettings() - unspecified section domain"}));

    // A manager of no domain takes nothing, not even sections of unknown domains.
    Settings::SectionManager nowhere(-1);
    EXPECT_TRUE(Settings::ReadSettings(nowhere, document.RootElement()));
    EXPECT_TRUE(nowhere.GetSections().empty());
}

TEST_F(SettingsDocumentTest, WritesOneDomainAndReadsItBack)
{
    Settings::SectionManager& app = m_manager.GetSectionManager(Settings::APP);
    const std::string path = m_root / "deep/er/settings.xml"; // folders made on the way

    ASSERT_TRUE(Settings::WriteFile(path, app));
    // An empty domain still writes the root element with version 1 and nothing else.
    EXPECT_EQ(ReadFile(path), "<settings version=\"1\" />\n");

    m_manager.ObtainSection(Name("sound"), Settings::APP)->SetFloat(Name("volume"), 0.25f);
    m_manager.ObtainSection(Name("sound"), Settings::APP)->SetBool(Name("mute"), true);
    m_manager.ObtainSection(Name("screen"), Settings::APP)->SetString(Name("mode"), "a < b & \"c\"");
    // This USER value must not reach the file, since only the APP domain is saved.
    m_manager.ObtainSection(Name("screen"), Settings::USER)->SetInt(Name("other"), 1);
    m_log.Clear();
    ASSERT_TRUE(Settings::WriteFile(path, app));
    EXPECT_EQ(Records(kWriter),
              (std::vector<std::string>{"0|WriteFile() - successfully wrote settings to \"" + path + "\""}));

    Manager reread;
    ASSERT_TRUE(Settings::ReadFile(path, reread));
    const Settings::SectionManager& back = reread.GetSectionManager(Settings::APP);
    ASSERT_EQ(back.GetSections().size(), 2u);
    float volume = 0;
    bool mute = false;
    std::string mode;
    EXPECT_TRUE(back.FindSection(Name("sound"))->GetFloat(Name("volume"), volume));
    EXPECT_TRUE(back.FindSection(Name("sound"))->GetBool(Name("mute"), mute));
    EXPECT_TRUE(back.FindSection(Name("screen"))->GetString(Name("mode"), mode));
    // 0.25 has an exact binary form, so it can be compared with == after the round trip.
    EXPECT_EQ(volume, 0.25f);
    EXPECT_TRUE(mute);
    // Text with markup characters and quotes comes back unchanged after escaping.
    EXPECT_EQ(mode, "a < b & \"c\"");
    EXPECT_TRUE(reread.GetSectionManager(Settings::USER).GetSections().empty());
}

TEST_F(SettingsDocumentTest, WriteFailuresLeaveThePreviousFile)
{
    const std::string previous = "<settings version=\"1\"><section name=\"old\" domain=\"app\"/></settings>";
    const std::string path = m_user + "settings.xml";
    WriteFile(path, previous);
    m_manager.ObtainSection(Name("new"), Settings::APP)->SetInt(Name("k"), 1);
    std::filesystem::create_directories(m_user + "folder.xml");

    // A domain that is not stored, a folder in the file's place, no name.
    EXPECT_FALSE(Settings::WriteFile("settings.xml", m_manager.GetStoredSectionManager(Settings::CURRENT)));
    EXPECT_FALSE(Settings::WriteFile("folder.xml", m_manager.GetSectionManager(Settings::APP)));
    EXPECT_FALSE(Settings::WriteFile("", m_manager.GetSectionManager(Settings::APP)));
    // Writing a domain that is not stored logs two records, the section failure followed by the
    // file failure, while the folder and empty-name cases log one each.
    EXPECT_EQ(Records(kWriter), (std::vector<std::string>{
                                    "4|WriteSection() - invalid domain",
                                    "4|WriteFile() - failed to write settings",
                                    "4|WriteFile() - \"" + m_user + "folder.xml\" does not name a file",
                                    "4|WriteFile() - invalid file name",
                                }));

    // The new content cannot be put on disk (its temporary file's place is taken): the old file stays whole.
    std::filesystem::create_directories(path + ".saving");
    m_log.Clear();
    EXPECT_FALSE(Settings::WriteFile("settings.xml", m_manager.GetSectionManager(Settings::APP)));
    EXPECT_EQ(Records(kWriter),
              (std::vector<std::string>{"4|WriteFile() - failed to write document file \"" + path + "\""}));
    // The earlier content is still there byte for byte.
    EXPECT_EQ(ReadFile(path), previous);
}

TEST_F(SettingsDocumentTest, WriteSectionManagerNeedsARoot)
{
    // Both writers fail on a null root, and the section writer logs only its generic failure line.
    EXPECT_FALSE(Settings::WriteSectionManager(m_manager.GetSectionManager(Settings::APP), nullptr));
    Section section;
    EXPECT_FALSE(Settings::WriteSection("s", section, "app", nullptr));
    EXPECT_EQ(Records(kWriter), (std::vector<std::string>{"4|WriteSectionManager() - invalid root element",
                                                          "4|WriteSection() - failed to write section"}));
}

} // namespace
