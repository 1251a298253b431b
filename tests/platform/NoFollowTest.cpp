#include "platform/os/NoFollow.h"
#include "platform/os/FileLock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>

using TestSupport::Exists;
using TestSupport::ReadFile;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

namespace
{

// What a test plants at a file's name, with the file outside the folder that a link there points at.
class NoFollowTest : public ::testing::Test
{
  protected:
    struct Plant
    {
        const char* what;
        std::function<void(const std::string&)> make;
        Platform::PathKind kind;
    };

    std::vector<Plant> Plants() const
    {
        return {
            {"a link to a file outside", [this](const std::string& at) { std::filesystem::create_symlink(m_file, at); },
             Platform::PathKind::Link},
            {"a dangling link", [this](const std::string& at) { std::filesystem::create_symlink(m_dangling, at); },
             Platform::PathKind::Link},
            {"a folder", [](const std::string& at) { std::filesystem::create_directory(at); },
             Platform::PathKind::Folder},
            {"a FIFO", [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }, Platform::PathKind::Fifo},
        };
    }

    void ExpectNothingWrittenOutside() const
    {
        EXPECT_EQ(ReadFile(m_file), "outside");
        EXPECT_FALSE(Exists(m_dangling));
    }

    TempFolder m_folder;
    TempFolder m_outside;
    const std::string m_name = m_folder / "name";
    const std::string m_file = m_outside / "precious.txt";
    const std::string m_dangling = m_outside / "made-through-the-link";
};

} // namespace

TEST_F(NoFollowTest, EntryKindsAreThoseAtTheNameItself)
{
    EXPECT_EQ(Platform::GetEntryKind(m_name), Platform::PathKind::Missing);
    EXPECT_EQ(Platform::GetEntryKind(""), Platform::PathKind::Missing);
    WriteFile(m_name, "x");
    EXPECT_EQ(Platform::GetEntryKind(m_name), Platform::PathKind::File);
    EXPECT_EQ(Platform::ReadLinkTarget(m_name), "");
    std::filesystem::remove(m_name);
    for (const Plant& plant : Plants())
    {
        SCOPED_TRACE(plant.what);
        std::filesystem::remove(m_name);
        plant.make(m_name);
        EXPECT_EQ(Platform::GetEntryKind(m_name), plant.kind);
    }
    // A long target is read whole.
    const std::string target = m_outside / std::string(300, 'x') + "/" + std::string(200, 'y');
    std::filesystem::remove(m_name);
    std::filesystem::create_symlink(target, m_name);
    EXPECT_EQ(Platform::ReadLinkTarget(m_name), target);
}

// Whatever the mode, nothing but a plain file is opened: a link is never followed (ELOOP), a FIFO is neither
// waited on nor emptied, and the file a link points at stays as it was.
TEST_F(NoFollowTest, OnlyAPlainFileOpens)
{
    for (const Plant& plant : Plants())
        for (const char* mode : {"w", "a", "r+b", "r"})
        {
            SCOPED_TRACE(std::string(plant.what) + ", mode " + mode);
            std::filesystem::remove(m_name);
            WriteFile(m_file, "outside");
            plant.make(m_name);
            errno = 0;
            EXPECT_EQ(Platform::OpenPlainFile(m_name, mode), nullptr);
            if (plant.kind == Platform::PathKind::Link)
            {
                EXPECT_EQ(errno, ELOOP);
            }
            ExpectNothingWrittenOutside();
            EXPECT_EQ(Platform::GetEntryKind(m_name), plant.kind);
        }

    const struct
    {
        const char* mode;
        const char* before; // null: missing
        const char* after;  // after writing "new" (reading for "r"); null when it does not open
    } cases[] = {
        {"w", "old", "new"},  {"wb", nullptr, "new"}, {"a", "old", "oldnew"},  {"a+b", nullptr, "new"},
        {"r+", "old", "new"}, {"r", "old", "old"},    {"r", nullptr, nullptr}, {"x", "old", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.mode) + (c.before ? " on a file" : " on nothing"));
        std::filesystem::remove_all(m_name);
        if (c.before)
            WriteFile(m_name, c.before);
        std::FILE* file = Platform::OpenPlainFile(m_name, c.mode);
        ASSERT_EQ(file != nullptr, c.after != nullptr);
        if (!file)
            continue;
        if (c.mode[0] != 'r' || c.mode[1] == '+')
            std::fputs("new", file);
        std::fclose(file);
        EXPECT_EQ(ReadFile(m_name), c.after);
    }
}

// The lock is taken on the plain file at the name, made holding its content when missing, and keeps every other
// open of it out until released; a link at the name is never followed.
TEST_F(NoFollowTest, AFileLockIsTakenOnAPlainFileOnly)
{
    Platform::FileLock lock;
    Platform::FileLock other;
    ASSERT_EQ(lock.Take(m_name, "content"), Platform::FileLockResult::Taken);
    EXPECT_EQ(ReadFile(m_name), "content");
    EXPECT_EQ(other.Take(m_name, "other"), Platform::FileLockResult::HeldElsewhere);
    lock.Release();
    EXPECT_EQ(other.Take(m_name, "other"), Platform::FileLockResult::Taken);
    EXPECT_EQ(ReadFile(m_name), "content") << "a file that stood there keeps what it holds";
    other.Release();

    for (const Plant& plant : Plants())
    {
        SCOPED_TRACE(plant.what);
        std::filesystem::remove(m_name);
        WriteFile(m_file, "outside");
        plant.make(m_name);
        errno = 0;
        EXPECT_EQ(lock.Take(m_name, "content"), Platform::FileLockResult::Failed);
        if (plant.kind == Platform::PathKind::Link)
        {
            EXPECT_EQ(errno, ELOOP);
        }
        ExpectNothingWrittenOutside();
        EXPECT_EQ(Platform::GetEntryKind(m_name), plant.kind);
    }
    EXPECT_EQ(lock.Take(m_folder / "missing/name", "content"), Platform::FileLockResult::Failed);
}
