/*
 * Checks how DataPath picks the user root from the environment and creates a folder named after
 * the application beneath it. It also checks the working, system and program paths, the path
 * normalisers, and the start-up log "init.log" in the user folder. Each fixture test begins with
 * no DataPath or Log instance and with APPDATA pointing at a temporary folder, so
 * DataPath::Instance builds the paths anew and the log opens on its first Write. The log tests
 * plant symbolic and hard links at the log's name and check that nothing is written through them.
 */
#include "core/DataPath.h"
#include "core/LowLevelLog.h"
#include "core/StrayEntry.h"
#include "platform/os/FileLock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>

using LowLevel::DataPath;
using TestSupport::ReadFile;
using TestSupport::ScopedEnv;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

namespace
{

// A fresh data path and start-up log per test, with the user root under a temporary folder.
class DataPathTest : public ::testing::Test
{
  protected:
    // Both singletons are destroyed first so that Instance reads the environment set by m_appData
    // and the application name set next.
    void SetUp() override
    {
        LowLevel::Log::DestroyInstance();
        DataPath::DestroyInstance();
        // The application name becomes the user folder's name under the root.
        LowLevel::SetApplicationName("Brindlemoor Ledgerwyn");
    }
    void TearDown() override
    {
        LowLevel::Log::DestroyInstance();
        DataPath::DestroyInstance();
        // Puts back the lock-wait limit that one test shortens, so later tests wait the usual
        // time.
        LowLevel::SetFolderTurnLimit(LowLevel::kFolderTurnLimit);
    }

    TempFolder m_root;
    // Members are built before SetUp, so APPDATA already names the temporary folder when DataPath
    // is first made; m_root is declared first because its path is used here.
    ScopedEnv m_appData{"APPDATA", m_root.Path()};
};

TEST_F(DataPathTest, UserFolderIsCreatedUnderAppDataAndReused)
{
    DataPath* path = DataPath::Instance();
    // The root keeps a trailing slash, and the user folder is the application name beneath it.
    EXPECT_EQ(path->UserRootFolder, m_root.Path() + "/");
    EXPECT_EQ(path->UserFolder, m_root.Path() + "/Brindlemoor Ledgerwyn/");
    EXPECT_TRUE(std::filesystem::is_directory(m_root / "Brindlemoor Ledgerwyn"));

    WriteFile(m_root / "Brindlemoor Ledgerwyn/keep.txt", "kept");
    // A second Init with the folder already present succeeds and leaves its files in place.
    DataPath::DestroyInstance();
    EXPECT_TRUE(DataPath::Instance()->Init());
    EXPECT_EQ(ReadFile(m_root / "Brindlemoor Ledgerwyn/keep.txt"), "kept");
}

TEST_F(DataPathTest, MissingFoldersAboveTheUserFolderAreCreated)
{
    // A fresh account has no ~/.local/share: the user folder still comes into being.
    ScopedEnv appData("APPDATA", "");
    // With APPDATA and USERPROFILE emptied, XDG_DATA_HOME is used, and none of the folders under
    // the temporary root exist yet.
    ScopedEnv userProfile("USERPROFILE", "");
    ScopedEnv xdg("XDG_DATA_HOME", m_root / "home/.local/share");
    DataPath* path = DataPath::Instance();
    EXPECT_EQ(path->UserFolder, m_root.Path() + "/home/.local/share/Brindlemoor Ledgerwyn/");
    EXPECT_TRUE(std::filesystem::is_directory(m_root / "home/.local/share/Brindlemoor Ledgerwyn"));
}

TEST_F(DataPathTest, UserRootFallsBackThroughTheEnvironment)
{
    struct Case
    {
        std::string appData, userProfile, xdg, home, expected;
    };
    // Every root lies in the temporary folder: the user folder is created under whichever is chosen.
    const std::string root = m_root.Path();
    const std::string profile = root + "/profile", xdgRoot = root + "/xdg", home = root + "/home/x";
    // The cases show the order of preference: APPDATA, then USERPROFILE, then XDG_DATA_HOME, then
    // HOME with "/.local/share/" added. With all four empty the root is empty, so the user folder
    // is relative to the working folder.
    const Case cases[] = {
        {"", profile, xdgRoot, home, profile + "/"},
        {"", "", xdgRoot, home, xdgRoot + "/"},
        {"", "", "", home, home + "/.local/share/"},
        {root, profile, xdgRoot, home, root + "/"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        ScopedEnv appData("APPDATA", c.appData);
        ScopedEnv userProfile("USERPROFILE", c.userProfile);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv homeVariable("HOME", c.home);
        // Destroyed each time so that Instance reads this case's variables.
        DataPath::DestroyInstance();
        DataPath* path = DataPath::Instance();
        EXPECT_EQ(path->UserRootFolder, c.expected);
        EXPECT_EQ(path->UserFolder, c.expected + "Brindlemoor Ledgerwyn/");
    }
    // The last case made a folder relative to the working folder; do not leave it behind.
    std::filesystem::remove("Brindlemoor Ledgerwyn");
}

TEST_F(DataPathTest, FoldersComeFromTheWorkingFolderAndTheProgram)
{
    DataPath* path = DataPath::Instance();
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(path->WorkingFolder, cwd + "/");
    EXPECT_EQ(path->SystemFolder, cwd + "/system/");
    // The program path is resolved through /proc/self/exe.
    EXPECT_EQ(path->ModulePath, std::filesystem::canonical("/proc/self/exe").string());

    std::string folder;
    // An empty folder name becomes the working folder itself, while an empty file name stays
    // empty.
    path->FolderInWorkingFolder(folder);
    EXPECT_EQ(folder, path->WorkingFolder);
    std::string file;
    path->FileInUserFolder(file);
    EXPECT_EQ(file, "");
    // The backslashes and doubled separators collapse to single slashes before the user folder is
    // put in front.
    file = "saves\\\\slot1//state.xml";
    path->FileInUserFolder(file);
    EXPECT_EQ(file, path->UserFolder + "saves/slot1/state.xml");
    folder = "profiles\\";
    path->FolderInUserFolder(folder);
    EXPECT_EQ(folder, path->UserFolder + "profiles/");
}

TEST(DataPathNormalize, RewritesSeparatorsAndRuns)
{
    // Backslashes become slashes, any run of separators becomes one, and a run of dots becomes one
    // dot, so ".." turns into "."; other bytes, including non-ASCII ones, pass unchanged.
    const struct
    {
        const char* input;
        const char* expected;
    } cases[] = {
        {"C:\\data\\\\x//y\\..\\z.txt", "C:/data/x/y/./z.txt"},   {"a\\/b", "a/b"},    {"/\\x", "/x"},
        {"name with space:\xc3\xa9", "name with space:\xc3\xa9"}, {"a...b..", "a.b."}, {"", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.input);
        char output[DataPath::kPathBufferSize];
        DataPath::NormalizePath(c.input, output);
        EXPECT_STREQ(output, c.expected);
    }

    char output[DataPath::kPathBufferSize];
    // A 3000-character input is cut to its first 1023 characters.
    const std::string longPath(3000, 'a');
    DataPath::NormalizePath(longPath.c_str(), output);
    EXPECT_EQ(std::string(output), std::string(1023, 'a'));

    // The file form drops the trailing slash and the folder form adds one; both refuse an empty
    // string, and the static form gives null for it.
    std::string text = "x//y/";
    EXPECT_TRUE(DataPath::NormalizeFilePath(text));
    EXPECT_EQ(text, "x/y");
    text = "x\\y";
    EXPECT_TRUE(DataPath::NormalizeFolderPath(text));
    EXPECT_EQ(text, "x/y/");
    text.clear();
    EXPECT_FALSE(DataPath::NormalizeFolderPath(text));
    EXPECT_FALSE(DataPath::NormalizeFilePath(text));
    EXPECT_EQ(DataPath::NormalizeFilePathStatic(""), nullptr);
    EXPECT_STREQ(DataPath::NormalizeFilePathStatic("a\\\\b/"), "a/b");
}

TEST_F(DataPathTest, StartUpLogKeepsTheOldFileUntilTheFirstLine)
{
    const std::string logFile = m_root / "Brindlemoor Ledgerwyn/init.log";
    DataPath::Instance();
    // Written after Instance has made the user folder, standing for the log of an earlier run.
    WriteFile(logFile, "previous run\n");

    // A run that writes nothing leaves the previous file alone.
    LowLevel::Log::DestroyInstance();
    EXPECT_EQ(ReadFile(logFile), "previous run\n");

    // The first line replaces the old file, and each line is prefixed by a date, a time and a tab,
    // as the pattern below requires.
    LowLevel::Log::Write("SystemFilesStorage: %s", "storage is invalid");
    LowLevel::Log::Write("second %d", 2);
    EXPECT_EQ(LowLevel::Log::Instance()->FileName(), logFile);

    const std::regex expected(
        "\\d\\d [A-Z][a-z]{2} \\d{4} \\d\\d:\\d\\d:\\d\\d\tSystemFilesStorage: storage is invalid\n"
        "\\d\\d [A-Z][a-z]{2} \\d{4} \\d\\d:\\d\\d:\\d\\d\tsecond 2\n");
    const std::string content = ReadFile(logFile);
    EXPECT_TRUE(std::regex_match(content, expected)) << content;
}

// A link planted at the start-up log's name, to a file outside the user folder or dangling, is removed and never
// written through; the fresh log's first line says what stood there.
TEST_F(DataPathTest, ALinkAtTheStartUpLogsNameIsNotWrittenThrough)
{
    TempFolder outside;
    const std::string file = outside / "precious.txt";
    const std::string dangling = outside / "made-through-the-link";
    const std::string logFile = m_root / "Brindlemoor Ledgerwyn/init.log";
    // The first target exists, while the second is a name that must not come into being through
    // the link.
    for (const std::string& target : {file, dangling})
    {
        SCOPED_TRACE(target);
        // A fresh log for each target, so the check made when the log opens runs again.
        LowLevel::Log::DestroyInstance();
        DataPath::Instance();
        std::filesystem::remove(logFile);
        WriteFile(file, "outside");
        // Planted before the first Write, which is when the log opens its file.
        std::filesystem::create_symlink(target, logFile);

        LowLevel::Log::Write("first %d", 1);
        LowLevel::Log::Write("second");

        EXPECT_EQ(ReadFile(file), "outside");
        EXPECT_FALSE(TestSupport::Exists(dangling));
        // After the writes, the name holds an ordinary file again and no longer the link.
        ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(logFile)));
        const std::regex expected("[^\t\n]+\tthe start-up log \"" + logFile + "\" was a symbolic link to \"" + target +
                                  "\": it was removed[^\n]*\n[^\t\n]+\tfirst 1\n[^\t\n]+\tsecond\n");
        const std::string content = ReadFile(logFile);
        EXPECT_TRUE(std::regex_match(content, expected)) << content;
    }

    // One planted between two lines is not followed either: that line goes to standard error.
    std::filesystem::remove(logFile);
    std::filesystem::create_symlink(file, logFile);
    testing::internal::CaptureStderr();
    LowLevel::Log::Write("third");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(file), "outside");
    EXPECT_NE(said.find("\tthird\n"), std::string::npos) << said;
}

// While another program holds the user folder's lock past the wait's limit, a link or a hard link at the start-up log's
// name stays, and nothing is written through it: the lines go to standard error, the first saying what stands there.
TEST_F(DataPathTest, TheStartUpLogIsNotWrittenThroughWhatCouldNotBeRemoved)
{
    TempFolder outside;
    const std::string file = outside / "precious.txt";
    const std::string logFile = m_root / "Brindlemoor Ledgerwyn/init.log";
    const struct
    {
        std::string what;
        std::function<void()> plant;
    } cases[] = {
        {"a symbolic link to \"" + file + "\"", [&] { std::filesystem::create_symlink(file, logFile); }},
        {"a hard link (one of 2 names of a file)", [&] { std::filesystem::create_hard_link(file, logFile); }},
    };
    // Shortened so that the log gives up on the held lock after 100 ms.
    LowLevel::SetFolderTurnLimit(std::chrono::milliseconds(100));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LowLevel::Log::DestroyInstance();
        DataPath::Instance();
        std::filesystem::remove(logFile);
        WriteFile(file, "outside");
        c.plant();
        // Taken before the first Write, so the log cannot get the lock within its shortened wait
        // and cannot remove what was planted.
        Platform::FolderLock other(logFile, std::chrono::seconds(10));
        ASSERT_TRUE(other.Held());

        testing::internal::CaptureStderr();
        LowLevel::Log::Write("first");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ReadFile(file), "outside");
        const size_t note =
            said.find("\tthe start-up log \"" + logFile + "\" is " + c.what + ", which was not removed: ");
        const size_t first = said.find("\tfirst\n");
        EXPECT_NE(note, std::string::npos) << said;
        EXPECT_NE(first, std::string::npos) << said;
        // The line saying what stands at the name comes before the first logged line.
        EXPECT_LT(note, first) << said;
    }
}

TEST_F(DataPathTest, StartUpLogIsSilentWithoutUserFolder)
{
    // The user root is a file, so the user folder cannot be made and the line is lost.
    WriteFile(m_root / "blocked", "not a folder");
    ScopedEnv appData("APPDATA", m_root / "blocked");
    DataPath::Instance();
    LowLevel::Log::Write("lost");
    EXPECT_EQ(ReadFile(m_root / "blocked"), "not a folder");
    EXPECT_FALSE(TestSupport::Exists(m_root / "blocked/Brindlemoor Ledgerwyn"));
}

} // namespace
