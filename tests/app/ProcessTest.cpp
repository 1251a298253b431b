// Runs the built program as a child process with its user folder in a temporary folder.
#include "app/InstanceLock.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/FileLock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <thread>

using TestSupport::Exists;
using TestSupport::ReadFile;
using TestSupport::TempFolder;

namespace
{
constexpr int kStartTimeoutMs = 60000;

class ProcessTest : public ::testing::Test
{
  protected:
    /// The child stays owned by the fixture, which kills it when a test fails before it ended.
    /// With `errors`, the program's standard error goes to that file (through the shell, which it replaces).
    Platform::ChildProcess& Start(const std::vector<std::string>& arguments = {},
                                  const std::vector<std::pair<std::string, std::string>>& extra = {},
                                  const std::string& errors = {})
    {
        std::vector<std::pair<std::string, std::string>> environment{
            {"APPDATA", m_appData.Path()},
            {"SDL_AUDIODRIVER", "dummy"},
            // The X and GL libraries keep allocations until exit; our own leaks are checked in process.
            {"ASAN_OPTIONS", "detect_leaks=0"},
        };
        if (!std::getenv("DISPLAY"))
            environment.emplace_back("SDL_VIDEODRIVER", "dummy");
        environment.insert(environment.end(), extra.begin(), extra.end());
        if (errors.empty())
            m_children.push_back(
                Platform::StartProcess(BRINDLEMOOR_EXECUTABLE, arguments, m_working.Path(), environment));
        else
        {
            std::vector<std::string> shell{"-c", "exec \"$0\" \"$@\" 2>\"" + errors + "\"", BRINDLEMOOR_EXECUTABLE};
            shell.insert(shell.end(), arguments.begin(), arguments.end());
            m_children.push_back(Platform::StartProcess("/bin/sh", shell, m_working.Path(), environment));
        }
        EXPECT_TRUE(m_children.back().running);
        return m_children.back();
    }

    void CopySystemFolder()
    {
        std::filesystem::copy(std::string(BRINDLEMOOR_GAME_DIR) + "/system", m_working / "system",
                              std::filesystem::copy_options::recursive);
    }

    std::string UserFile(const std::string& name) const
    {
        return m_appData / ("Brindlemoor Ledgerwyn/" + name);
    }

    /// Waits until the program's log (or the user file `log`) holds `text`, or the child ends.
    bool WaitForLog(Platform::ChildProcess& child, const std::string& text, const std::string& log = "game.log")
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (ReadFile(UserFile(log)).find(text) != std::string::npos)
                return true;
            if (Platform::WaitProcess(child, 0))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    void SetUp() override
    {
        // The X server resets when its last client leaves and turns connections away meanwhile, so a child
        // starting just after another ended could find no display. A connection of our own keeps it up.
        if (!std::getenv("DISPLAY"))
            return;
        for (int attempt = 0; attempt < 100 && !m_holdsDisplay; ++attempt)
        {
            m_holdsDisplay = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            if (!m_holdsDisplay)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(m_holdsDisplay) << SDL_GetError();
    }

    void TearDown() override
    {
        for (Platform::ChildProcess& child : m_children)
            Platform::KillProcess(child);
        if (m_holdsDisplay)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    TempFolder m_appData;
    TempFolder m_working;
    std::deque<Platform::ChildProcess> m_children;
    bool m_holdsDisplay = false;
};
} // namespace

TEST_F(ProcessTest, WithoutSystemFilesExits123)
{
    Platform::ChildProcess& child = Start();
    ASSERT_TRUE(Platform::WaitProcess(child, kStartTimeoutMs));
    EXPECT_EQ(child.exitCode, 123);
    EXPECT_NE(ReadFile(UserFile("init.log")).find("System files storage is inaccessible"), std::string::npos);
    EXPECT_FALSE(Exists(UserFile(kInstanceLockName))) << "the lock is taken only after the storage opened";
}

TEST_F(ProcessTest, RunsOneInstanceAndEndsOnQuit)
{
    CopySystemFolder();
    Platform::ChildProcess& first = Start();
    ASSERT_TRUE(WaitForLog(first, "Version: 1.0.52.0 (May 2012)")) << ReadFile(UserFile("init.log"));
    const std::string log = ReadFile(UserFile("game.log"));
    EXPECT_NE(log.find("Graphics subsystem initialized"), std::string::npos);
    EXPECT_EQ(log.find("Window icon"), std::string::npos) << "the sample icon is read and set";
    if (std::getenv("DISPLAY"))
    {
        EXPECT_NE(log.find("Successfully set video mode: 1024x768"), std::string::npos) << log;
    }
    EXPECT_EQ(ReadFile(UserFile(kInstanceLockName)), kInstanceLockName);

    const std::string secondErrors = m_working / "second.err";
    Platform::ChildProcess& second = Start({}, {}, secondErrors);
    ASSERT_TRUE(Platform::WaitProcess(second, kStartTimeoutMs));
    EXPECT_EQ(second.exitCode, 255);
    EXPECT_EQ(ReadFile(secondErrors), "") << "the second instance ends without a word";
    EXPECT_FALSE(Platform::WaitProcess(first, 0)) << "the first instance keeps running";

    // SDL turns the termination request into the same quit query as the window's close button.
    Platform::TerminateProcess(first);
    ASSERT_TRUE(Platform::WaitProcess(first, kStartTimeoutMs));
    EXPECT_EQ(first.exitCode, 0);
    const std::string finalLog = ReadFile(UserFile("game.log"));
    EXPECT_NE(finalLog.find("counter #00"), std::string::npos) << "performance counters are reported";
    EXPECT_NE(finalLog.find("Application shut down"), std::string::npos);
    const std::string settings = ReadFile(UserFile("settings.xml"));
    EXPECT_NE(settings.find("domain=\"app\""), std::string::npos) << settings;
    EXPECT_EQ(settings.find("domain=\"system\""), std::string::npos) << "only the user's own settings are kept";
}

TEST_F(ProcessTest, BadOptionIsIgnored)
{
    CopySystemFolder();
    Platform::ChildProcess& child = Start({"--bogus", "--location", "harbour"});
    ASSERT_TRUE(WaitForLog(child, "Version: 1.0.52.0")) << ReadFile(UserFile("init.log"));
    Platform::TerminateProcess(child);
    ASSERT_TRUE(Platform::WaitProcess(child, kStartTimeoutMs));
    EXPECT_EQ(child.exitCode, 0);
}

TEST_F(ProcessTest, FailedEngineStartStillEndsCleanly)
{
    CopySystemFolder();
    Platform::ChildProcess& child = Start({}, {{"SDL_VIDEODRIVER", "no-such-driver"}});
    ASSERT_TRUE(Platform::WaitProcess(child, kStartTimeoutMs));
    EXPECT_EQ(child.exitCode, 0) << "the reasons are in the log";
    const std::string log = ReadFile(UserFile("game.log"));
    EXPECT_NE(log.find("Failed to initialize SDL"), std::string::npos) << log;
    EXPECT_EQ(log.find("Version:"), std::string::npos);

    // The lock was given back: the next start runs.
    Platform::ChildProcess& next = Start();
    ASSERT_TRUE(WaitForLog(next, "Version: 1.0.52.0"));
    Platform::TerminateProcess(next);
    ASSERT_TRUE(Platform::WaitProcess(next, kStartTimeoutMs));
    EXPECT_EQ(next.exitCode, 0);
}

// A user folder that cannot be made (a file stands where it would be) stops the start as the lock does, but the
// player is told, with the folder's path; a second instance still ends silently (above). The start-up lines held until
// the lock was tried (here the storage's: no "system.dat" beside the program) come on standard error too, as the
// start-up log cannot be written either.
TEST_F(ProcessTest, AnUnwritableUserFolderIsSaidOnStandardError)
{
    CopySystemFolder();
    std::ofstream(m_appData / "Brindlemoor Ledgerwyn") << "not a folder";
    const std::string errors = m_working / "start.err";
    Platform::ChildProcess& child = Start({}, {}, errors);
    ASSERT_TRUE(Platform::WaitProcess(child, kStartTimeoutMs));
    EXPECT_EQ(child.exitCode, 255);
    const std::string said = ReadFile(errors);
    EXPECT_NE(said.find(m_appData / "Brindlemoor Ledgerwyn"), std::string::npos) << said;
    EXPECT_NE(said.find("cannot be written"), std::string::npos) << said;
    EXPECT_NE(said.find("\tSystemFilesStorage: object does not exist - " + m_working / "system.dat\n"),
              std::string::npos)
        << said;
}

// A log file that cannot be written (here a folder stands in its place) sends the game's log lines to standard
// error, so that nothing it says is lost; the game runs on.
TEST_F(ProcessTest, LogLinesGoToStandardErrorWhenTheLogCannotBeWritten)
{
    CopySystemFolder();
    std::filesystem::create_directories(UserFile("game.log"));
    const std::string errors = m_working / "run.err";
    Platform::ChildProcess& child = Start({}, {}, errors);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (ReadFile(errors).find("Version: 1.0.52.0") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline && !Platform::WaitProcess(child, 0))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string said = ReadFile(errors);
    EXPECT_NE(said.find("Version: 1.0.52.0 (May 2012)"), std::string::npos) << said;
    EXPECT_NE(said.find("Graphics subsystem initialized"), std::string::npos) << said;
    Platform::TerminateProcess(child);
    ASSERT_TRUE(Platform::WaitProcess(child, kStartTimeoutMs));
    EXPECT_EQ(child.exitCode, 0);
}

// Links planted at the logs' and the lock file's names, pointing outside the user folder, are never followed: the
// game runs, writes nothing outside, its logs say what stood there, and the lock still keeps a second instance out.
TEST_F(ProcessTest, LinksAtTheLogsAndTheLockAreNotFollowed)
{
    CopySystemFolder();
    TempFolder outside;
    const std::string file = outside / "precious.txt";
    std::ofstream(file) << "outside";
    std::filesystem::create_directories(UserFile(""));
    std::filesystem::create_symlink(file, UserFile("game.log"));
    std::filesystem::create_symlink(outside / "init-target", UserFile("init.log"));
    std::filesystem::create_symlink(outside / "lock-target", UserFile(kInstanceLockName));

    Platform::ChildProcess& first = Start();
    ASSERT_TRUE(WaitForLog(first, "Version: 1.0.52.0 (May 2012)")) << ReadFile(UserFile("init.log"));
    const std::string errors = m_working / "second.err";
    Platform::ChildProcess& second = Start({}, {}, errors);
    ASSERT_TRUE(Platform::WaitProcess(second, kStartTimeoutMs));
    EXPECT_EQ(second.exitCode, 255);
    EXPECT_EQ(ReadFile(errors), "");
    // The second start left the first one's start-up log as it was.
    const std::string init = ReadFile(UserFile("init.log"));
    for (const std::string& note :
         {"the start-up log \"" + UserFile("init.log") + "\" was a symbolic link to \"" + outside / "init-target\"",
          "the lock file \"" + UserFile(kInstanceLockName) + "\" was a symbolic link to \"" +
              outside / "lock-target\""})
        EXPECT_NE(init.find(note), std::string::npos) << init;
    Platform::TerminateProcess(first);
    ASSERT_TRUE(Platform::WaitProcess(first, kStartTimeoutMs));
    EXPECT_EQ(first.exitCode, 0);

    EXPECT_EQ(ReadFile(file), "outside");
    EXPECT_FALSE(Exists(outside / "init-target"));
    EXPECT_FALSE(Exists(outside / "lock-target"));
    for (const char* name : {"game.log", "init.log", kInstanceLockName})
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(UserFile(name)))) << name;
    const std::string log = ReadFile(UserFile("game.log"));
    EXPECT_NE(log.find("the log file \"" + UserFile("game.log") + "\" was a symbolic link to \"" + file + "\""),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Application shut down"), std::string::npos);
}

// A start while another instance holds the lock ends as before (255, without a word) and leaves that instance's files
// as they are, byte for byte: no start-up line of its own replaces the running game's start-up log.
TEST_F(ProcessTest, ASecondStartLeavesTheRunningGamesFilesAlone)
{
    CopySystemFolder();
    const std::vector<std::pair<std::string, std::string>> files = {
        {"init.log", "01 Jan 2026 10:00:00\tthe running game's start-up line\n"},
        {"game.log", " [ info]\tengine:\tthe running game's log\r\n"},
    };
    for (const auto& [name, content] : files)
        ASSERT_TRUE(TestSupport::WriteFile(UserFile(name), content));
    Platform::FileLock running;
    ASSERT_EQ(running.Take(UserFile(kInstanceLockName), kInstanceLockName), Platform::FileLockResult::Taken);
    struct stat lockBefore = {};
    ASSERT_EQ(stat(UserFile(kInstanceLockName).c_str(), &lockBefore), 0);

    const std::string errors = m_working / "second.err";
    Platform::ChildProcess& second = Start({}, {}, errors);
    ASSERT_TRUE(Platform::WaitProcess(second, kStartTimeoutMs));
    EXPECT_EQ(second.exitCode, 255);
    EXPECT_EQ(ReadFile(errors), "");

    for (const auto& [name, content] : files)
        EXPECT_EQ(ReadFile(UserFile(name)), content) << name;
    struct stat lockAfter = {};
    ASSERT_EQ(stat(UserFile(kInstanceLockName).c_str(), &lockAfter), 0);
    EXPECT_EQ(lockAfter.st_ino, lockBefore.st_ino) << "the lock file is the one held";
    EXPECT_EQ(ReadFile(UserFile(kInstanceLockName)), kInstanceLockName);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(UserFile("")))
        ++entries;
    EXPECT_EQ(entries, 3u) << "nothing else is made in the user folder";
}

// A file of several names at a log's or the lock file's name (a hard link to a file outside the user folder) is not
// the game's own: it is replaced as a symbolic link there is, the logs say so, and the file outside is left as it was.
TEST_F(ProcessTest, HardLinksAtTheLogsAndTheLockAreReplaced)
{
    CopySystemFolder();
    TempFolder outside;
    const struct
    {
        std::string name;
        std::string role; // as the log names it
        std::string log;  // where that is said
    } cases[] = {
        {"game.log", "the log file", "game.log"},
        {"init.log", "the start-up log", "init.log"},
        {kInstanceLockName, "the lock file", "init.log"},
    };
    std::filesystem::create_directories(UserFile(""));
    for (const auto& c : cases)
    {
        ASSERT_TRUE(TestSupport::WriteFile(outside / c.name, "outside " + c.name));
        std::filesystem::create_hard_link(outside / c.name, UserFile(c.name));
    }

    Platform::ChildProcess& child = Start();
    ASSERT_TRUE(WaitForLog(child, "Version: 1.0.52.0 (May 2012)")) << ReadFile(UserFile("init.log"));
    Platform::TerminateProcess(child);
    ASSERT_TRUE(Platform::WaitProcess(child, kStartTimeoutMs));
    EXPECT_EQ(child.exitCode, 0);

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadFile(outside / c.name), "outside " + c.name);
        struct stat status = {};
        ASSERT_EQ(lstat(UserFile(c.name).c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(status.st_nlink, 1u);
        const std::string log = ReadFile(UserFile(c.log));
        EXPECT_NE(log.find(c.role + " \"" + UserFile(c.name) + "\" was a hard link"), std::string::npos) << log;
    }
    EXPECT_EQ(ReadFile(UserFile(kInstanceLockName)), kInstanceLockName);
}

// Once the lock is taken, the start-up log writes at once again: what the engine's configuration finds after it (the
// player's settings file damaged, the log configuration broken) reaches "init.log" while the game runs.
TEST_F(ProcessTest, StartUpLinesAfterTheLockReachTheStartUpLog)
{
    const struct
    {
        const char* what;
        std::string file; // written with `content`
        std::string content;
        std::string line;
    } cases[] = {
        {"a damaged settings file", UserFile("settings.xml"), "<settings version=\"1\">",
         "ApplicationInstance: \"" + UserFile("settings.xml") + "\" does not load; kept aside as \"" +
             UserFile("settings.xml.bad") + "\""},
        {"a broken log configuration", m_working / "system/logconfig.xml", "<logging><device",
         "ApplicationInstance: failed to configure log"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(UserFile(""));
        std::filesystem::remove_all(m_working / "system");
        CopySystemFolder();
        ASSERT_TRUE(TestSupport::WriteFile(c.file, c.content));
        Platform::ChildProcess& child = Start();
        EXPECT_TRUE(WaitForLog(child, c.line, "init.log")) << ReadFile(UserFile("init.log"));
        Platform::KillProcess(child); // the line may come before the game heeds a request to end
    }
}

// A start that finds a link at the lock file's name while another program holds the user folder's lock (as `flock -x`
// on the folder takes it) waits for its turn a few seconds only: it leaves the link as it is, says so in the start-up
// log and ends as for a lock file that cannot be made.
TEST_F(ProcessTest, AStartDoesNotWaitForTheUserFoldersLockWithoutEnd)
{
    CopySystemFolder();
    TempFolder outside;
    std::filesystem::create_directories(UserFile(""));
    std::filesystem::create_symlink(outside / "lock-target", UserFile(kInstanceLockName));
    Platform::FolderLock other(UserFile(kInstanceLockName), std::chrono::seconds(10));
    ASSERT_TRUE(other.Held());

    const std::string errors = m_working / "start.err";
    const auto start = std::chrono::steady_clock::now();
    Platform::ChildProcess& child = Start({}, {}, errors);
    ASSERT_TRUE(Platform::WaitProcess(child, kStartTimeoutMs)) << "the start ended";
    // A wait of 3 s, with a wide margin for a start on a busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << "after the wait's 3 s";
    EXPECT_EQ(child.exitCode, 255);
    const std::string said = ReadFile(errors);
    EXPECT_NE(said.find("cannot be written"), std::string::npos) << said;
    const std::string init = ReadFile(UserFile("init.log"));
    const std::string note = "InstanceLock: the lock file \"" + UserFile(kInstanceLockName) +
                             "\" is a symbolic link to \"" + outside / "lock-target\", which was not removed: the " +
                             "folder's turn could not be had in 3 s";
    EXPECT_NE(init.find(note), std::string::npos) << init;
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(UserFile(kInstanceLockName))));
    EXPECT_FALSE(Exists(outside / "lock-target"));
}
