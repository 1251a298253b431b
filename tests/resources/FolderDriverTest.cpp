/*
 * Tests the driver that the driver manager hands out for a mount point on a plain folder, here
 * reporting the name "stdlib". The tests cover name resolution, whole-file loads with their error
 * codes, and the free ReadWholeFile helper. SetUp writes a small tree into a temporary folder and
 * mounts its Root subfolder, so relative names resolve inside Root. The driver keeps its last
 * error, and each failing call is checked against it straight after the call.
 */
#include "resources/Buffer.h"
#include "resources/Driver.h"
#include "resources/MountPoint.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using FileSystem::BufferPtr;
using FileSystem::Driver;
using FileSystem::DriverPtr;
using FileSystem::MountPoint;
using FileSystem::MountPointPtr;
using FileSystem::ObjectInfo;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

namespace
{

class FolderDriverTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // File.txt is 7 bytes, empty.txt is zero bytes for the empty-load case, and Sub is a
        // folder for the file-only calls to trip on.
        WriteFile(m_folder / "Root/Sub/File.txt", "content");
        WriteFile(m_folder / "Root/empty.txt", "");
        m_mount = new MountPoint();
        m_mount->SetPath(m_folder.Path());
        // The inner path narrows the mount to Root, so a name like Sub/File.txt resolves under it.
        m_mount->SetInnerPath("Root");
        m_driver = FileSystem::DriverManager::Instance()->GetDriver(m_mount);
        // A fatal failure in SetUp skips the test body, so no test runs with a null driver.
        ASSERT_TRUE(m_driver);
    }

    TempFolder m_folder;
    MountPointPtr m_mount;
    DriverPtr m_driver;
};

TEST_F(FolderDriverTest, ResolvesExactlyThenWithoutRegardToCase)
{
    EXPECT_EQ(m_driver->GetName(), "stdlib");
    // Three spellings of one file, which must all reach the same relative and full path: exact
    // case, other case with doubled backslashes, and a leading slash.
    const struct
    {
        const char* name;
        const char* relative;
    } cases[] = {
        {"Sub/File.txt", "Root/Sub/File.txt"},
        {"sub\\\\FILE.TXT", "Root/Sub/File.txt"},
        {"/Sub/File.txt", "Root/Sub/File.txt"}, // a leading slash that names nothing on disk
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ObjectInfo info;
        ASSERT_TRUE(m_driver->Resolve(m_mount, c.name, info));
        EXPECT_EQ(info.type, ObjectInfo::File);
        EXPECT_EQ(info.relativePath, c.relative);
        EXPECT_EQ(info.fullPath, m_folder / "Root/Sub/File.txt");
        EXPECT_TRUE(info.found);
        EXPECT_FALSE(info.entry);
    }
    // An absolute name that exists ignores the mount point.
    ObjectInfo info;
    ASSERT_TRUE(m_driver->Resolve(m_mount, m_folder / "Root/empty.txt", info));
    EXPECT_EQ(info.fullPath, m_folder / "Root/empty.txt");
    // CompletePath rewrites the name in place to the full path on disk, with its case corrected as
    // Resolve does.
    std::string full = "sub/file.txt";
    ASSERT_TRUE(m_driver->CompletePath(m_mount, full));
    EXPECT_EQ(full, m_folder / "Root/Sub/File.txt");
}

TEST_F(FolderDriverTest, ReadsFilesAndReportsEachFailure)
{
    BufferPtr buffer;
    // An empty file still loads, and a zero byte sits just past its size of zero.
    ASSERT_TRUE(m_driver->Load(m_mount, "empty.txt", buffer));
    EXPECT_EQ(buffer->Size(), 0u);
    EXPECT_EQ(buffer->Data()[0], 0);

    const struct
    {
        const char* name;
        int32_t code;
    } cases[] = {
        {"Sub", Driver::CannotOpen}, // a folder has no size to read
        {"missing.txt", Driver::NotFound},
        {"", Driver::EmptyPath},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(m_driver->Load(m_mount, c.name, buffer));
        EXPECT_EQ(m_driver->LastError(), c.code);
        // On failure the out-parameter is reset, so the buffer from the earlier successful load
        // does not survive.
        EXPECT_FALSE(buffer);
    }
    ObjectInfo info;
    // Resolve accepts a folder and reports its type; IsFile is the call that rejects it, with
    // NotAFile.
    ASSERT_TRUE(m_driver->Resolve(m_mount, "Sub", info));
    EXPECT_EQ(info.type, ObjectInfo::Folder);
    EXPECT_FALSE(m_driver->IsFile(m_mount, "Sub"));
    EXPECT_EQ(m_driver->LastError(), Driver::NotAFile);

    // A mount point whose path is a file rather than a folder is refused by this driver with
    // WrongMountPoint.
    MountPointPtr pack(new MountPoint());
    WriteFile(m_folder / "x.pak", "x");
    pack->SetPath(m_folder / "x.pak");
    EXPECT_FALSE(m_driver->Resolve(pack, "x", info));
    EXPECT_EQ(m_driver->LastError(), Driver::WrongMountPoint);
}

TEST_F(FolderDriverTest, WholeFileReadsGiveEachOutcome)
{
    using FileSystem::ReadResult;
    // A limit of 6 against the 7-byte file fails before any allocation; the callback returning
    // null gives OutOfMemory.
    const std::string file = m_folder / "Root/Sub/File.txt"; // 7 bytes
    const struct
    {
        std::string path;
        uint64_t maxSize;
        bool memory;
        ReadResult result;
    } cases[] = {
        {file, 7, true, ReadResult::Ok},
        {file, 6, true, ReadResult::CannotOpen}, // larger than the caller can hold
        {file, 7, false, ReadResult::OutOfMemory},
        {m_folder / "Root/missing.txt", 100, true, ReadResult::CannotOpen},
        {m_folder / "Root/Sub", 100, true, ReadResult::CannotOpen},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path + " max " + std::to_string(c.maxSize));
        std::vector<uint8_t> bytes;
        bool asked = false;
        // The callback is the allocator: it gets the file's size and returns room for that many
        // bytes, or null.
        const ReadResult result = FileSystem::ReadWholeFile(c.path, c.maxSize, [&](uint64_t size) -> uint8_t* {
            asked = true;
            bytes.assign(static_cast<size_t>(size), 0);
            return c.memory ? bytes.data() : nullptr;
        });
        EXPECT_EQ(result, c.result);
        // Allocation is requested only after the file has opened and fits the limit, so missing
        // files, folders and oversized files never call it.
        EXPECT_EQ(asked, c.result == ReadResult::Ok || c.result == ReadResult::OutOfMemory);
        if (c.result == ReadResult::Ok)
        {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "content");
        }
    }
}

} // namespace
