/*
 * Checks how CLog reads its logging XML into devices and filters and where lines go. It covers
 * case-insensitive names and values, skipped incomplete elements, duplicate names, and defaults
 * for unknown values. It also checks how a file device handles a symbolic link, FIFO, folder or
 * hard link at its log file's name. The fixture resets the CLog and DataPath singletons around
 * each test and points APPDATA at a temporary folder, so files land in a fresh user folder. The
 * tests call Configure first and then LogPrint, then read the files or the captured standard
 * error.
 */
#include "core/CLog.h"
#include "core/DataPath.h"
#include "core/Log.h"
#include "core/StrayEntry.h"
#include "platform/os/FileLock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

using TestSupport::ReadFile;
using TestSupport::ScopedEnv;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

namespace
{

class LogConfigTest : public ::testing::Test
{
  protected:
    // CLog and DataPath are destroyed first so that each test rebuilds them with this application
    // name and the temporary APPDATA, which the member initialisers set before SetUp runs.
    void SetUp() override
    {
        CLog::DestroyInstance();
        LowLevel::DataPath::DestroyInstance();
        LowLevel::SetApplicationName("Brindlemoor Ledgerwyn");
        m_userFolder = LowLevel::DataPath::Instance()->UserFolder;
    }
    void TearDown() override
    {
        CLog::DestroyInstance();
        LowLevel::DataPath::DestroyInstance();
        // One test shortens the folder lock's wait, so the default is restored here for the tests
        // that follow.
        LowLevel::SetFolderTurnLimit(LowLevel::kFolderTurnLimit);
    }

    bool Configure(const char* xml)
    {
        TiXmlDocument document;
        document.Parse(xml);
        // A parse error is reported, but the parsed document is still handed to CLog.
        EXPECT_FALSE(document.Error()) << document.ErrorDesc();
        return CLog::Instance()->Configure(document);
    }

    /// Configures one device on "game.log" that takes errors, and writes one error, "after the note"; `said` gets what
    /// reached standard error meanwhile.
    bool ConfigureGameLogAndWrite(std::string& said)
    {
        // Capture starts before Configure so that warnings from setting up the device, as well as
        // the error line, are caught.
        testing::internal::CaptureStderr();
        const bool configured = Configure(R"(<logging>
  <device name="main" type="file"><param name="file" value="game.log"/></device>
  <filter name="errors" device="main"><param name="severity" value="error"/></filter>
</logging>)");
        LogPrint(LOG_ERROR, "engine", "after the note");
        said = testing::internal::GetCapturedStderr();
        return configured;
    }

    std::string UserFile(const std::string& name) const
    {
        // No separator is added here, so m_userFolder must already end in one.
        return m_userFolder + name;
    }

    TempFolder m_root;
    // Members are built in declaration order, so the temporary folder exists before APPDATA points
    // at it, and APPDATA is restored before the folder is removed.
    ScopedEnv m_appData{"APPDATA", m_root.Path()};
    std::string m_userFolder;
};

TEST_F(LogConfigTest, DevicesAndFiltersFromTheDocument)
{
    WriteFile(UserFile("game.log"), "previous run\n");
    ASSERT_TRUE(Configure(R"(<?xml version="1.0"?>
<logging>
  <device name="main" type="file">
    <param name="FILE" value="game.log"/>
    <param name="category" value="no"/>
    <param name="Severity" value="1"/>
    <param name="index" value="bogus"/>
  </device>
  <device name="errors" type="File">
    <param name="file" value="errors.log"/>
    <param name="index" value="yes"/>
  </device>
  <filter name="fatal-things" device="errors">
    <param name="severity" value="ERROR"/>
    <param name="exclude" value="script"/>
  </filter>
  <filter name="engine-only" device="main">
    <param name="severity" value="Info"/>
    <param name="category" value="engine"/>
  </filter>
  <filter name="rest" device="main">
    <param name="severity" value="loud"/>
  </filter>
</logging>)"));

    CLog* log = CLog::Instance();
    // Parameter names, types and severity values match regardless of case. "category" set to "no"
    // drops the category and the bogus index leaves only the severity flag, while "index" set to
    // "yes" adds the index to the default format.
    EXPECT_EQ(log->FindDevice("main")->GetFlags(), static_cast<uint32_t>(LOG_FORMAT_SEVERITY));
    EXPECT_EQ(log->FindDevice("errors")->GetFlags(), static_cast<uint32_t>(LOG_FORMAT_INDEX | LOG_FORMAT_DEFAULT));
    ASSERT_EQ(log->GetFilters().size(), 3u);
    EXPECT_EQ(log->GetFilters()[0]->GetName(), Name("fatal-things"));
    EXPECT_EQ(log->GetFilters()[1]->GetName(), Name("engine-only"));
    // An unknown severity such as "loud" gives LOG_DEBUG.
    EXPECT_EQ(log->FindFilter("rest")->GetSeverity(), LOG_DEBUG);

    LogPrint(LOG_ERROR, "engine.core", "broken %d", 7);
    LogPrint(LOG_ERROR, "script.lua", "script failed");
    LogPrint(LOG_INFO, "engine", "started");
    LogPrint(LOG_DEBUG, "engine", "detail");
    LogPrint(LOG_TRACE, "engine", "dropped");

    // The expected files fit each line going only to the first filter that takes it. The
    // engine.core error goes to errors.log alone, the script error is excluded there and falls to
    // "rest", and the trace line passes no filter. Configure empties game.log, so "previous run"
    // is gone.
    EXPECT_EQ(ReadFile(UserFile("errors.log")), "[       0] [error]\tengine.core:\tbroken 7\r\n");
    EXPECT_EQ(ReadFile(UserFile("game.log")), " [error]:\tscript failed\r\n"
                                              " [ info]:\tstarted\r\n"
                                              " [debug]:\tdetail\r\n");
}

TEST_F(LogConfigTest, IncompleteElementsAreSkipped)
{
    EXPECT_TRUE(Configure(R"(<logging>
  <device type="file"><param name="file" value="nameless.log"/></device>
  <device name="console" type="console"><param name="file" value="console.log"/></device>
  <device name="nofile" type="file"/>
  <device name="empty" type="file"><param name="file" value=""/></device>
  <device name="novalue" type="file"><param name="file"/></device>
  <device name="log" type="file"><param name="file" value="first.log"/></device>
  <device name="log" type="file"><param name="file" value="second.log"/></device>
  <filter device="log"/>
  <filter name="orphan" device="missing"/>
  <filter name="nodevice"/>
  <filter name="kept" device="LOG"/>
</logging>)"));

    CLog* log = CLog::Instance();
    // Devices are dropped if they lack a name or a file value, have an empty one, or are not of
    // type "file"; such a device's file is never created.
    for (const char* name : {"console", "nofile", "empty", "novalue"})
        EXPECT_EQ(log->FindDevice(name), nullptr) << name;
    EXPECT_FALSE(TestSupport::Exists(UserFile("nameless.log")));
    EXPECT_FALSE(TestSupport::Exists(UserFile("console.log")));
    // Filters without a name, or whose device is missing or unknown, are dropped. "LOG" matches
    // the device "log" regardless of case.
    ASSERT_EQ(log->GetFilters().size(), 1u);
    EXPECT_EQ(log->GetFilters()[0]->GetName(), Name("kept"));

    LogPrint(LOG_WARN, "engine", "to the second file");
    EXPECT_EQ(ReadFile(UserFile("first.log")), ""); // created, then replaced in the map
    EXPECT_EQ(ReadFile(UserFile("second.log")), " [ warn]\tengine:\tto the second file\r\n");
}

// A log file is never written through a link planted at its name, to a file outside the user folder or dangling:
// the link (or a FIFO, which would stall the writes) is removed, the log is a fresh plain file and its first line,
// which no filter holds back, says what stood there. A folder there stays, and the device's lines, that one first,
// go to standard error.
TEST_F(LogConfigTest, ALinkAtALogFilesNameIsNotWrittenThrough)
{
    TempFolder outside;
    const std::string file = outside / "precious.txt";
    const std::string dangling = outside / "made-through-the-link";
    const std::string log = UserFile("game.log");
    const struct
    {
        std::function<void()> plant;
        std::string note; // after the file's name
        bool toStandardError;
    } cases[] = {
        {[&] { std::filesystem::create_symlink(file, log); }, "was a symbolic link to \"" + file + "\": it was removed",
         false},
        {[&] { std::filesystem::create_symlink(dangling, log); },
         "was a symbolic link to \"" + dangling + "\": it was removed", false},
        {[&] { ASSERT_EQ(mkfifo(log.c_str(), 0600), 0); }, "was a FIFO: it was removed", false},
        {[&] { std::filesystem::create_directory(log); }, "cannot be made: a folder stands at its name", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.note);
        CLog::DestroyInstance();
        std::filesystem::remove_all(log);
        std::filesystem::remove(dangling);
        WriteFile(file, "outside");
        c.plant();

        std::string said;
        ASSERT_TRUE(ConfigureGameLogAndWrite(said));

        EXPECT_EQ(ReadFile(file), "outside");
        EXPECT_FALSE(TestSupport::Exists(dangling));
        // Only a plain file is read: reading a FIFO left there would wait for ever.
        const bool plain = std::filesystem::is_regular_file(std::filesystem::symlink_status(log));
        EXPECT_EQ(plain, !c.toStandardError);
        // starts_with is expressed as rfind at position 0 returning 0.
        const std::string lines = c.toStandardError ? said : plain ? ReadFile(log) : "";
        EXPECT_EQ(lines.rfind(" [ warn]\tcore.log:\tthe log file \"" + log + "\" " + c.note, 0), 0u) << lines;
        EXPECT_NE(lines.find(" [error]\tengine:\tafter the note"), std::string::npos) << lines;
        // When the log is a plain file, nothing reaches standard error.
        if (!c.toStandardError)
        {
            EXPECT_EQ(said, "");
        }
    }
}

// While another program holds the user folder's lock past the wait's limit, a link or a hard link at a log file's name
// stays, and nothing is written through it: the device's lines go to standard error, the first saying what stands
// there.
TEST_F(LogConfigTest, ALogFileIsNotWrittenThroughWhatCouldNotBeRemoved)
{
    TempFolder outside;
    const std::string file = outside / "precious.txt";
    const std::string log = UserFile("game.log");
    const struct
    {
        std::string what;
        std::function<void()> plant;
    } cases[] = {
        {"a symbolic link to \"" + file + "\"", [&] { std::filesystem::create_symlink(file, log); }},
        {"a hard link (one of 2 names of a file)", [&] { std::filesystem::create_hard_link(file, log); }},
    };
    // With a 100 ms wait against a lock held for 10 s, Configure gives up on the folder lock
    // quickly, and the link is left in place.
    LowLevel::SetFolderTurnLimit(std::chrono::milliseconds(100));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CLog::DestroyInstance();
        std::filesystem::remove(log);
        WriteFile(file, "outside");
        c.plant();
        // The lock is held until the end of the iteration, across Configure and the write.
        Platform::FolderLock other(log, std::chrono::seconds(10));
        ASSERT_TRUE(other.Held());

        std::string said;
        ASSERT_TRUE(ConfigureGameLogAndWrite(said));

        EXPECT_EQ(ReadFile(file), "outside");
        EXPECT_EQ(
            said.rfind(" [ warn]\tcore.log:\tthe log file \"" + log + "\" is " + c.what + ", which was not removed: ",
                       0),
            0u)
            << said;
        EXPECT_NE(said.find(" [error]\tengine:\tafter the note"), std::string::npos) << said;
    }
}

TEST_F(LogConfigTest, WithoutRootOrDevicesNothingIsSetUp)
{
    TiXmlDocument empty;
    // A document with no root element configures nothing.
    EXPECT_FALSE(CLog::Instance()->Configure(empty));

    // A filter with no device to attach to fails the whole configuration and is not kept.
    EXPECT_FALSE(Configure(R"(<logging>
  <filter name="f" device="d"><param name="severity" value="trace"/></filter>
</logging>)"));
    EXPECT_TRUE(CLog::Instance()->GetFilters().empty());
    LogPrint(LOG_FATAL, "engine", "dropped");
    // With no device, the fatal line is not numbered, so the sequence stays 0.
    EXPECT_EQ(CLog::Instance()->GetSequence(), 0u);
}

} // namespace
