/*
 * Tests the start-up that ApplicationInstance::Configure runs. It reads the application
 * definition, log configuration and settings documents from a system-files storage folder, lays
 * user settings from the per-user folder over them, and writes the "app" domain back at Shutdown.
 * The fixture points APPDATA at one temporary root, under which the user folder and init.log
 * appear in a folder named after the application, and points SystemFilesStorage at a second
 * temporary folder. Reset destroys the singletons, so any test that reruns start-up must set the
 * application name and storage path again before ApplicationInstance::Instance. Results are read
 * from the singletons, the saved files and the messages in init.log.
 */
#include "resources/ApplicationInstance.h"
#include "core/CLog.h"
#include "core/CSettingsManager.h"
#include "core/DataPath.h"
#include "core/LowLevelLog.h"
#include "resources/ApplicationDefinition.h"
#include "resources/DataSource.h"
#include "resources/FileFaults.h"
#include "resources/SystemFilesStorage.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using LowLevel::ApplicationDefinition;
using LowLevel::ApplicationInstance;
using TestSupport::ReadFile;
using TestSupport::ScopedEnv;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

namespace
{

// The storage on a temporary "system" folder, the user folder under a temporary root, and every engine
// singleton of the start-up fresh for each test.
class ApplicationInstanceTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The name is set before DataPath::Instance is first reached here, and InitLog reads
        // init.log from the folder of the same name under m_root, so the two must agree.
        Reset();
        LowLevel::SetApplicationName("Brindlemoor Ledgerwyn");
        m_user = LowLevel::DataPath::Instance()->UserFolder;
        SystemFilesStorage::Instance()->SetPath(m_system.Path());
    }
    void TearDown() override
    {
        Reset();
    }

    // Static and shared by SetUp, TearDown and the tests that rerun start-up, so every singleton
    // involved in start-up is rebuilt from nothing each time.
    static void Reset()
    {
        ApplicationInstance::DestroyInstance();
        ApplicationDefinition::DestroyInstance();
        CSettingsManager::DestroyInstance();
        DataSource::DestroyInstance();
        CLog::DestroyInstance();
        SystemFilesStorage::DestroyInstance();
        LowLevel::Log::DestroyInstance();
        LowLevel::DataPath::DestroyInstance();
    }

    void System(const std::string& name, const std::string& text)
    {
        WriteFile(m_system / name, text);
    }

    /// The messages of "init.log" without their time stamps; the storage's own lines are left out.
    std::vector<std::string> InitLog() const
    {
        std::vector<std::string> lines;
        std::istringstream in(ReadFile(m_root / "Brindlemoor Ledgerwyn/init.log"));
        for (std::string line; std::getline(in, line);)
        {
            const std::string message = line.substr(line.find('\t') + 1);
            if (message.rfind("SystemFilesStorage:", 0) != 0)
                lines.push_back(message);
        }
        return lines;
    }

    // Reads the CURRENT layer, where the tests find the merged result of storage and user files;
    // it gives -1 when the section is missing or the key does not read as an int.
    static int CurrentInt(const char* section, const char* key)
    {
        int value = -1;
        const Settings::Section* found = CSettingsManager::Instance()->FindSection(Name(section), Settings::CURRENT);
        return found && found->GetInt(Name(key), value) ? value : -1;
    }

    TempFolder m_root;
    // Members initialise in declaration order, so m_root exists before APPDATA is pointed at it.
    ScopedEnv m_appData{"APPDATA", m_root.Path()};
    TempFolder m_system;
    std::string m_user;
};

TEST_F(ApplicationInstanceTest, DefinitionVariants)
{
    const struct
    {
        const char* document;
        const char* longName;
        const char* shortName;
        const char* title;
        const char* icon;
        std::vector<std::string> lookup;
        std::vector<std::string> lines;
    } cases[] = {
        {R"(<application><param name="name" value="Brindlemoor"/></application>)",
         "Brindlemoor",
         "Brindlemoor",
         "",
         "",
         {},
         {}},
        {R"(<application><param name="name" type="params"><param name="long" value="Long Name"/>
             <param name="short" value="Short"/><param name="title" value="Title"/></param></application>)",
         "Long Name",
         "Short",
         "Title",
         "",
         {},
         {"ApplicationDefinition: failed to obtain application icon filename"}},
        {R"(<application><param name="name" type="params"><param name="long" type="int" value="1"/>
             <param name="short" value="Short"/><param name="icon" value="icon.ico"/></param></application>)",
         "Pellvane",
         "Short",
         "",
         "icon.ico",
         {},
         {"ApplicationDefinition: failed to obtain long application name",
          "ApplicationDefinition: failed to obtain application title"}},
        {R"(<application><param name="name" type="int" value="3"/></application>)",
         "Pellvane",
         "Pellvane",
         "",
         "",
         {},
         {"ApplicationDefinition: failed to obtain application name - unexpected parameter type"}},
        {R"(<application><param name="lookup" type="array"><param value="data"/><param type="int" value="3"/>
             <param value="more/data"/><param type="name" value="named"/></param></application>)",
         "Pellvane",
         "Pellvane",
         "",
         "",
         {"data", "more/data"},
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.document);
        // Only the definition and the log are rebuilt, and init.log is deleted, so InitLog shows
        // this case's lines alone.
        ApplicationDefinition::DestroyInstance();
        LowLevel::Log::DestroyInstance();
        std::filesystem::remove(m_user + "init.log");
        TiXmlDocument document;
        document.Parse(c.document);
        ApplicationDefinition* definition = ApplicationDefinition::Instance();
        EXPECT_TRUE(definition->Read(document));
        EXPECT_EQ(definition->LongName, c.longName);
        EXPECT_EQ(definition->ShortName, c.shortName);
        EXPECT_EQ(definition->Title, c.title);
        EXPECT_EQ(definition->Icon, c.icon);
        EXPECT_EQ(definition->Lookup, c.lookup);
        EXPECT_TRUE(definition->ResourceLibraries.empty());
        EXPECT_EQ(InitLog(), c.lines);
    }

    // Every "param" is kept for later readers; a list of another kind gives nothing.
    std::string library;
    EXPECT_FALSE(ApplicationDefinition::Instance()->Params.ToMap().empty());
    std::vector<std::string> list{"stale"};
    // The output is emptied even though the read fails, so the stale entry does not survive.
    EXPECT_FALSE(ApplicationDefinition::Instance()->ReadStringList(Name("resources"), list));
    EXPECT_TRUE(list.empty());

    TiXmlDocument empty;
    // A document with no root fails to read and logs one line.
    EXPECT_FALSE(ApplicationDefinition::Instance()->Read(empty));
    EXPECT_EQ(InitLog().back(), "ApplicationDefinition: failed to read definition document");
}

TEST_F(ApplicationInstanceTest, StartsWithDefaultsWhenTheStorageHoldsNothing)
{
    // Each of the three documents fails to load and is logged in turn. The definition keeps its
    // default name, and the data source still creates the user mount named after it.
    ApplicationInstance::Instance()->Configure();
    EXPECT_EQ(InitLog(), (std::vector<std::string>{
                             "LoadDocument(): failed to load file (\"application.xml\")",
                             "ApplicationInstance: failed to configure application definition",
                             "LoadDocument(): failed to load file (\"logconfig.xml\")",
                             "ApplicationInstance: failed to configure log",
                             "LoadDocument(): failed to load file (\"settings.xml\")",
                             "ApplicationInstance: failed to load settings",
                         }));
    EXPECT_EQ(ApplicationDefinition::Instance()->LongName, "Pellvane");
    EXPECT_TRUE(std::filesystem::is_directory(m_root / "Pellvane")); // the data source's user mount
}

TEST_F(ApplicationInstanceTest, ReportsWhereASystemDocumentFailsToParse)
{
    // The param element is never closed, so parsing fails.
    System("application.xml", "<application>\n  <param name=\"name\" value=\"x\">\n</application>");
    ApplicationInstance::Instance();
    TiXmlDocument document;
    EXPECT_FALSE(LoadSystemDocument(document, "application.xml"));
    EXPECT_EQ(document.FirstChild(), nullptr);
    EXPECT_FALSE(LoadSystemDocument(document, ""));
    const std::vector<std::string> lines = InitLog();
    ASSERT_EQ(lines.size(), 2u);
    // The message carries TinyXML's error text, its numeric id and a [row:col] position, matched
    // loosely so it does not depend on their exact values.
    EXPECT_TRUE(
        std::regex_match(lines[0], std::regex(R"(LoadDocument\(\): failed to load document \("application\.xml"\)\. )"
                                              R"(Error: '.+' \(\d+\) \[\d+:\d+\])")))
        << lines[0];
    // An empty name is rejected before any load is attempted, with its own message.
    EXPECT_EQ(lines[1], "LoadDocument(): invalid file name (\"\")");
}

TEST_F(ApplicationInstanceTest, UserSettingsGoOverTheStorages)
{
    // The storage's document needs no version; the user's does.
    System("settings.xml", R"(<settings>
      <section name="graphics" domain="system"><param name="width" type="int" value="800"/>
                                               <param name="height" type="int" value="600"/></section>
      <section name="graphics" domain="app"><param name="windowed" type="bool" value="true"/></section></settings>)");
    ApplicationInstance* instance = ApplicationInstance::Instance();
    EXPECT_TRUE(instance->LoadSettings());
    EXPECT_EQ(CurrentInt("graphics", "width"), 800);
    EXPECT_TRUE(InitLog().empty());

    WriteFile(m_user + "settings.xml", R"(<settings version="1">
      <section name="graphics" domain="user"><param name="width" type="int" value="1024"/></section></settings>)");
    // The settings manager is destroyed so that LoadSettings starts from an empty manager and no
    // earlier value lingers.
    CSettingsManager::DestroyInstance();
    EXPECT_TRUE(instance->LoadSettings());
    EXPECT_EQ(CurrentInt("graphics", "width"), 1024);
    // Only width is overridden by the user file; height still comes from the storage.
    EXPECT_EQ(CurrentInt("graphics", "height"), 600);
    EXPECT_TRUE(InitLog().empty());

    // A user file without a version is refused whole; the storage's values stand.
    WriteFile(m_user + "settings.xml", R"(<settings>
      <section name="graphics" domain="user"><param name="width" type="int" value="1"/></section></settings>)");
    CSettingsManager::DestroyInstance();
    EXPECT_TRUE(instance->LoadSettings());
    EXPECT_EQ(CurrentInt("graphics", "width"), 800);
}

TEST_F(ApplicationInstanceTest, ARunSavesOnlyTheAppDomainToTheUserFolder)
{
    System("application.xml", R"(<application><param name="name" value="Brindlemoor"/></application>)");
    System("logconfig.xml", "<logconfig/>");
    System("settings.xml", R"(<settings version="1">
      <section name="graphics" domain="system"><param name="width" type="int" value="800"/></section>
      <section name="sound" domain="app"><param name="volume" type="float" value="0.5"/></section>
      <section name="options" domain="default"><param name="hints" type="bool" value="true"/></section>
      <section name="options" domain="user"><param name="hints" type="bool" value="false"/></section></settings>)");

    ApplicationInstance* instance = ApplicationInstance::Instance();
    instance->Configure();
    EXPECT_TRUE(InitLog().empty());
    EXPECT_EQ(ApplicationDefinition::Instance()->LongName, "Brindlemoor");
    EXPECT_TRUE(std::filesystem::is_directory(m_root / "Brindlemoor"));

    CSettingsManager::Instance()->ObtainSection(Name("graphics"), Settings::APP)->SetBool(Name("windowed"), false);
    CSettingsManager::Instance()->ObtainSection(Name("options"), Settings::USER)->SetInt(Name("level"), 2);
    // Shutdown destroys the settings manager, definition, data source and log, and writes the user
    // file.
    instance->Shutdown();

    EXPECT_EQ(CSettingsManager::InstancePointer(), nullptr);
    EXPECT_EQ(ApplicationDefinition::InstancePointer(), nullptr);
    EXPECT_EQ(DataSource::InstancePointer(), nullptr);
    EXPECT_EQ(CLog::InstancePointer(), nullptr);
    EXPECT_TRUE(InitLog().empty());

    TiXmlDocument saved;
    ASSERT_TRUE(saved.LoadFile(m_user + "settings.xml"));
    EXPECT_STREQ(saved.RootElement()->Value(), "settings");
    EXPECT_STREQ(saved.RootElement()->Attribute("version"), "1");
    std::vector<std::string> sections;
    for (const TiXmlElement* section = saved.RootElement()->FirstChildElement(); section;
         section = section->NextSiblingElement())
        sections.push_back(std::string(section->Attribute("name")) + "@" + section->Attribute("domain"));
    std::sort(sections.begin(), sections.end()); // written in the order names were first interned
    // Only "app" sections are written: one from the storage and one added at run time. The system,
    // default and user domains are left out, including the "level" set in the USER domain.
    EXPECT_EQ(sections, (std::vector<std::string>{"graphics@app", "sound@app"}));

    // The next start reads them back.
    ApplicationInstance::DestroyInstance();
    ApplicationInstance::Instance()->LoadSettings();
    bool windowed = true;
    EXPECT_TRUE(CSettingsManager::Instance()
                    ->FindSection(Name("graphics"), Settings::CURRENT)
                    ->GetBool(Name("windowed"), windowed));
    EXPECT_FALSE(windowed);
}

TEST_F(ApplicationInstanceTest, AFailedSaveKeepsThePreviousUserFile)
{
    const std::string previous =
        R"(<settings version="1"><section name="old" domain="app"><param name="k" type="int" value="1"/></section></settings>)";
    WriteFile(m_user + "settings.xml", previous);
    // A directory at "settings.xml.saving" blocks that path. The save fails there and reports it
    // in the log, while the existing file is left unchanged.
    std::filesystem::create_directories(m_user + "settings.xml.saving"); // the new file cannot be made

    ApplicationInstance* instance = ApplicationInstance::Instance();
    instance->Configure();
    CSettingsManager::Instance()->ObtainSection(Name("old"), Settings::APP)->SetInt(Name("k"), 2);
    instance->Shutdown();

    // The failure text ends with the system's message for the error that blocked the save.
    EXPECT_EQ(InitLog().back(), "ApplicationInstance: failed to save settings: Is a directory");
    EXPECT_EQ(ReadFile(m_user + "settings.xml"), previous);
}

// A user file that does not read is kept beside before the shut-down writes the "app" settings in its place; a
// second damaged file gets a copy of its own, the first copy stays as it was.
TEST_F(ApplicationInstanceTest, ADamagedUserFileIsKeptBesideNotWrittenOver)
{
    const std::string path = m_user + "settings.xml";
    const std::string whole = "<settings version=\"1\">\n  <section name=\"sound\" domain=\"app\">\n  <param "
                              "name=\"volume\" type=\"float\" value=\"0.3\"/></section></settings>";
    const std::string cut = whole.substr(0, whole.size() - 1); // one '>' missing
    const std::string noVersion = "<settings><section name=\"sound\" domain=\"app\"/></settings>";
    struct Case
    {
        const char* what;
        std::string content;
        std::string aside;
    };
    // The first damaged file goes to ".bad"; because that name is then taken, the second goes to
    // ".bad.2".
    const Case cases[] = {
        {"cut before its last '>'", cut, path + ".bad"},
        {"no version", noVersion, path + ".bad.2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteFile(path, c.content);
        // Start-up is rerun from nothing for each case, which means the name and storage path must
        // be set again.
        Reset();
        LowLevel::SetApplicationName("Brindlemoor Ledgerwyn");
        SystemFilesStorage::Instance()->SetPath(m_system.Path());
        ApplicationInstance* instance = ApplicationInstance::Instance();
        instance->Configure();
        const std::vector<std::string> lines = InitLog();
        const std::string kept =
            "ApplicationInstance: \"" + path + "\" does not load; kept aside as \"" + c.aside + "\"";
        EXPECT_NE(std::find(lines.begin(), lines.end(), kept), lines.end()) << kept;
        EXPECT_EQ(ReadFile(c.aside), c.content);
        // The original path is emptied so that the shut-down can write a fresh file there.
        EXPECT_FALSE(std::filesystem::exists(path));
        CSettingsManager::Instance()->ObtainSection(Name("sound"), Settings::APP)->SetFloat(Name("music"), 0.5f);
        instance->Shutdown();
        EXPECT_NE(ReadFile(path).find("name=\"music\""), std::string::npos);
    }
    EXPECT_EQ(ReadFile(path + ".bad"), cut) << "the first copy is not replaced";
}

// A user file whose bytes cannot be read (a permission, an input/output error) is not damage: it stays where it is,
// this run saves nothing over it and says why, and the next start that can read it has the player's options.
TEST_F(ApplicationInstanceTest, AUserFileThatCannotBeReadIsLeftAsItIsAndNotSavedOver)
{
    const std::string path = m_user + "settings.xml";
    const std::string whole =
        R"(<settings version="1"><section name="sound" domain="app"><param name="music" type="int" value="7"/>)"
        R"(</section></settings>)";
    WriteFile(path, whole);
    // The hook fails only the user settings file with EACCES, and returns 0 for every other read.
    // It is cleared once Configure has tried the read.
    FileSystem::SetFileReadHook([path](const std::string& read) { return read == path ? EACCES : 0; });
    ApplicationInstance* instance = ApplicationInstance::Instance();
    instance->Configure();
    FileSystem::SetFileReadHook(nullptr);
    EXPECT_EQ(instance->GetUserSettings().GetCause(), "Permission denied");
    const std::vector<std::string> lines = InitLog();
    const std::string told = "ApplicationInstance: \"" + path +
                             "\" could not be read (Permission denied); it is left as it is and not saved over";
    EXPECT_NE(std::find(lines.begin(), lines.end(), told), lines.end()) << told;
    CSettingsManager::Instance()->ObtainSection(Name("sound"), Settings::APP)->SetInt(Name("music"), 2);
    std::string failure;
    // The refusal reason comes back through the out parameter, and Shutdown then writes nothing,
    // so the file keeps its bytes and no ".bad" copy appears.
    EXPECT_FALSE(instance->SaveSettings(&failure));
    EXPECT_EQ(failure, "could not be read (Permission denied)");
    instance->Shutdown();
    EXPECT_EQ(ReadFile(path), whole);
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));

    // A fresh start without the hook reads the kept value 7 and reports the file as replaceable
    // again.
    Reset();
    LowLevel::SetApplicationName("Brindlemoor Ledgerwyn");
    SystemFilesStorage::Instance()->SetPath(m_system.Path());
    ApplicationInstance::Instance()->Configure();
    EXPECT_EQ(CurrentInt("sound", "music"), 7);
    EXPECT_TRUE(ApplicationInstance::Instance()->GetUserSettings().MayBeReplaced());
}

TEST_F(ApplicationInstanceTest, ShippedSystemDocumentsReadCleanly)
{
    // Runs only when the variable names a source tree; it copies the shipped application and
    // settings documents into the storage.
    const char* source = std::getenv("BRINDLEMOOR_SOURCE_DIR");
    if (!source)
        GTEST_SKIP() << "BRINDLEMOOR_SOURCE_DIR is not set";
    for (const char* name : {"application.xml", "settings.xml"})
        System(name, ReadFile(std::string(source) + "/data/system/" + name));

    ApplicationInstance::Instance()->Configure();
    // No logconfig.xml is copied, so a log configuration failure is allowed as the last line, but
    // no line may mention settings.
    for (const std::string& line : InitLog())
        EXPECT_EQ(line.find("settings"), std::string::npos) << line;
    EXPECT_TRUE(InitLog().empty() || InitLog().back() == "ApplicationInstance: failed to configure log");
    EXPECT_EQ(ApplicationDefinition::Instance()->LongName, "Brindlemoor Ledgerwyn");
    EXPECT_EQ(ApplicationDefinition::Instance()->Title, "Brindlemoor Ledgerwyn");
    unsigned width = 0;
    const Settings::Section* mode =
        CSettingsManager::Instance()->FindSection(Name("graphics/presentParams/displayMode"), Settings::CURRENT);
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->GetUnsigned(Name("width"), width));
    EXPECT_EQ(width, 1024u);
}

} // namespace
