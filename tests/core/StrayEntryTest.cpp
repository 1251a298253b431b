#include "core/StrayEntry.h"
#include "platform/os/FileLock.h"
#include "platform/os/FileSystem.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

using TestSupport::ReadFile;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

namespace
{

// The wait for the folder's turn cut short, so that a test of its running out does not wait seconds.
class StrayEntryTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        LowLevel::SetFolderTurnLimit(std::chrono::milliseconds(100));
    }
    void TearDown() override
    {
        LowLevel::SetFolderTurnLimit(LowLevel::kFolderTurnLimit);
    }
};

} // namespace

// While another program holds the folder's lock past the wait's limit, what stands at the name stays as it is and the
// sentence says so; it is cleared once the lock is free again.
TEST_F(StrayEntryTest, WithoutTheFoldersTurnNothingIsRemoved)
{
    TempFolder folder;
    TempFolder outside;
    const std::string path = folder / "game.log";
    const std::string file = outside / "precious.txt";
    const struct
    {
        std::string what;
        std::function<void()> plant;
        Platform::PathKind kind;
    } cases[] = {
        {"a symbolic link to \"" + file + "\"", [&] { std::filesystem::create_symlink(file, path); },
         Platform::PathKind::Link},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, Platform::PathKind::Fifo},
        {"a hard link (one of 2 names of a file)", [&] { std::filesystem::create_hard_link(file, path); },
         Platform::PathKind::File},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        WriteFile(file, "outside");
        c.plant();
        auto other = std::make_unique<Platform::FolderLock>(path, std::chrono::seconds(10));
        ASSERT_TRUE(other->Held());

        bool standing = false;
        EXPECT_EQ(LowLevel::ClearStrayEntry(path, "the log file", &standing),
                  "the log file \"" + path + "\" is " + c.what +
                      ", which was not removed: the folder's turn could not be had in 0.1 s (another program holds "
                      "its lock); it is not written through");
        EXPECT_TRUE(standing) << "the caller is told not to open it";
        EXPECT_EQ(Platform::GetEntryKind(path), c.kind);
        EXPECT_EQ(ReadFile(file), "outside");

        other.reset();
        EXPECT_EQ(LowLevel::ClearStrayEntry(path, "the log file", &standing),
                  "the log file \"" + path + "\" was " + c.what +
                      ": it was removed, not written through, and the file made afresh");
        EXPECT_FALSE(standing);
        EXPECT_EQ(Platform::GetEntryKind(path), Platform::PathKind::Missing);
        EXPECT_EQ(ReadFile(file), "outside");
    }
}

// A start clears several names in its user folder (the lock file and the logs): while another program holds the
// folder's lock, the start waits for the turn once, up to the limit, not once a name; each name is left and said so.
TEST_F(StrayEntryTest, AStartWaitsForTheFoldersTurnOnceForAllItsNames)
{
    LowLevel::SetFolderTurnLimit(std::chrono::milliseconds(1000));
    TempFolder folder;
    TempFolder outside;
    const std::string file = outside / "precious.txt";
    WriteFile(file, "outside");
    const char* const names[] = {"lock", "init.log", "game.log"};
    for (const char* name : names)
        std::filesystem::create_hard_link(file, folder / name);
    Platform::FolderLock other(folder / "lock", std::chrono::seconds(10));
    ASSERT_TRUE(other.Held());

    const auto start = std::chrono::steady_clock::now();
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        bool standing = false;
        const std::string said = LowLevel::ClearStrayEntry(folder / name, "the file", &standing);
        EXPECT_NE(said.find("which was not removed: the folder's turn could not be had in 1 s"), std::string::npos)
            << said;
        EXPECT_TRUE(standing);
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(1000));
    // One wait of the limit, with a margin for a busy machine; a wait a name would take three.
    EXPECT_LT(waited, std::chrono::milliseconds(2000));
    EXPECT_EQ(ReadFile(file), "outside");
}
