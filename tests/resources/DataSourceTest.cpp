/*
 * Tests how the DataSource singleton picks the mount point that answers a name, and how folders
 * and packs mount, register and unmount. They also cover resolving names in any letter case and
 * with any separators, and how Init sets up the working and user folders. The fixture writes a
 * working folder and a user folder and calls Init on a fresh instance, so each test starts with
 * two mount points and the user folder answers first. Packs are built on the fly with ZipWriter
 * and mounted by names relative to those folders. Read turns every lookup into a plain string, so
 * expectations compare text directly.
 */
#include "resources/DataSource.h"
#include "core/DataPath.h"
#include "core/LowLevelLog.h"
#include "resources/Buffer.h"
#include "resources/Driver.h"
#include "resources/MountPoint.h"
#include "resources/ZipWriter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using FileSystem::BufferPtr;
using FileSystem::MountPoint;
using FileSystem::MountPointPtr;
using FileSystem::ObjectInfo;
using FileSystem::ZipWriter;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

namespace
{

std::string Read(const char* name)
{
    BufferPtr buffer;
    if (!DataSource::Instance()->LoadFile(name, buffer))
        return "<none>";
    // Built from Text() and Size() so the string holds exactly the buffer's bytes rather than
    // stopping at a terminator.
    return std::string(buffer->Text(), buffer->Size());
}

// A working folder and a user folder mounted as at start-up, with a fresh data source per test.
class DataSourceTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Drops any instance left by an earlier test, so Instance() below builds a fresh source
        // whose mount list holds only these two folders.
        DataSource::DestroyInstance();
        // both.txt exists in both folders with different text, which shows which mount point
        // answered; only-working.txt exists in the working folder alone.
        WriteFile(m_working / "both.txt", "working");
        WriteFile(m_working / "only-working.txt", "working only");
        WriteFile(m_working / "Data/Textures/Stone.PNG", "stone");
        WriteFile(m_user / "both.txt", "user");
        // The tests rely on Init leaving exactly two mount points, with the user folder searched
        // before the working folder.
        DataSource::Instance()->Init(m_working.Path(), m_user.Path());
    }
    void TearDown() override
    {
        DataSource::DestroyInstance();
    }

    // Writes a pack with both.txt holding the given text and sub/deep.txt holding "deep " plus
    // that text; both entries share one options object and so the same password.
    void WritePack(const std::string& path, const std::string& both, const std::string& password = "")
    {
        ZipWriter writer;
        ZipWriter::EntryOptions options;
        options.password = password;
        writer.AddFile("both.txt", both, options);
        writer.AddFile("sub/deep.txt", "deep " + both, options);
        // ASSERT_TRUE in a void helper only returns from the helper, so the calling test records
        // the failure but keeps running.
        ASSERT_TRUE(writer.Save(path));
    }

    TempFolder m_working;
    TempFolder m_user;
};

TEST_F(DataSourceTest, NewestMountPointWins)
{
    // Before any pack is mounted, the user folder answers both.txt and names it lacks fall through
    // to the working folder.
    EXPECT_EQ(Read("both.txt"), "user");
    EXPECT_EQ(Read("only-working.txt"), "working only");

    // The first pack is protected, so it goes through MountPack with the same password; the second
    // is plain and goes through Mount.
    WritePack(m_working / "zr0.pak", "pack zero", "Kq7#mP2x!Lw9zR4v");
    WritePack(m_working / "zr1.pak", "pack one");
    ASSERT_TRUE(DataSource::Instance()->MountPack("zr0.pak", "Kq7#mP2x!Lw9zR4v"));
    // Each new mount point is searched before the older ones: zr0 hides the user folder's
    // both.txt, then zr1 hides zr0, while names no pack holds still reach the working folder.
    EXPECT_EQ(Read("both.txt"), "pack zero");
    ASSERT_TRUE(DataSource::Instance()->Mount("zr1.pak"));
    EXPECT_EQ(Read("both.txt"), "pack one");
    EXPECT_EQ(Read("only-working.txt"), "working only");

    // FindMountPoint ignores letter case; once zr1 is unmounted, zr0 is again the newest holder of
    // both.txt and the name finds nothing.
    ASSERT_TRUE(DataSource::Instance()->Unmount(DataSource::Instance()->FindMountPoint("ZR1.PAK")));
    EXPECT_EQ(Read("both.txt"), "pack zero");
    EXPECT_FALSE(DataSource::Instance()->FindMountPoint("zr1.pak"));
}

TEST_F(DataSourceTest, MountingTheSameNameTwiceRegistersTheFirstOnly)
{
    DataSource* source = DataSource::Instance();
    WritePack(m_working / "zr1.pak", "pack one");
    ASSERT_TRUE(source->Mount("zr1.pak"));
    // The second Mount of the same name still succeeds and adds a fourth mount point (two folders
    // plus two packs), but the name stays registered to the first.
    ASSERT_TRUE(source->Mount("zr1.pak"));
    ASSERT_EQ(source->MountPoints().size(), 4u);
    // Index 2 is the first pack, right after the two folders Init mounted.
    MountPointPtr first = source->MountPoints()[2];
    EXPECT_EQ(source->FindMountPoint("zr1.pak"), first);
    // Unmount removes the registered first entry and the duplicate shifts into index 2. The name
    // now finds nothing, but the duplicate still serves files, which is why both.txt reads "pack
    // one".
    ASSERT_TRUE(source->Unmount(source->FindMountPoint("zr1.pak")));
    ASSERT_EQ(source->MountPoints().size(), 3u);
    EXPECT_NE(source->MountPoints()[2], first);
    EXPECT_FALSE(source->FindMountPoint("zr1.pak"));
    EXPECT_EQ(Read("both.txt"), "pack one");
    // A null mount point is refused with false.
    EXPECT_FALSE(source->Unmount(MountPointPtr()));
}

TEST_F(DataSourceTest, RelativeMountsAndTheirFailures)
{
    DataSource* source = DataSource::Instance();
    // An empty name, and a name that exists in neither folder, both fail to mount.
    EXPECT_FALSE(source->Mount(""));
    EXPECT_FALSE(source->Mount("no-such-thing"));
    // A folder mount begins inside its container and is registered under its name, case ignored.
    ASSERT_TRUE(source->Mount("Data/Textures"));
    EXPECT_EQ(Read("Stone.PNG"), "stone");
    EXPECT_TRUE(source->FindMountPointA("data/textures"));
    // InnerPath keeps the letter case the folder has on disk, even though the lookup used lower
    // case.
    EXPECT_EQ(source->FindMountPoint("data/textures")->InnerPath(), "Data/Textures");

    // A missing absolute path mounts, but as inaccessible, and is skipped.
    ASSERT_TRUE(source->Mount(m_working / "missing"));
    EXPECT_EQ(source->MountPoints().back()->GetKind(), MountPoint::Inaccessible);
    // The inaccessible mount point is newest, yet both.txt still comes from the user folder.
    EXPECT_EQ(Read("both.txt"), "user");

    // An empty password is a plain mount; a pack in a subfolder still begins at its own top.
    WritePack(m_working / "Data/zr2.pak", "pack two");
    ASSERT_TRUE(source->MountPack("Data/zr2.pak", ""));
    // An empty password gives a mount point without a token.
    EXPECT_FALSE(source->MountPoints().back()->Token());
    // sub/deep.txt is found at the pack's own top, not under Data/.
    EXPECT_EQ(Read("sub/deep.txt"), "deep pack two");

    // A folder of a protected pack mounts by its entry name and inherits the pack's password.
    ZipWriter writer;
    ZipWriter::EntryOptions secret;
    secret.password = "pw";
    writer.AddFolder("inside");
    writer.AddFile("inside/nested.txt", "nested", secret);
    ASSERT_TRUE(writer.Save(m_working / "zr3.pak"));
    ASSERT_TRUE(source->MountPack("zr3.pak", "pw"));
    EXPECT_FALSE(source->Mount("inside")); // the folder entry is "inside/"
    ASSERT_TRUE(source->Mount("inside/"));
    // The pack's password carries over to the folder mount, and that is what lets the protected
    // nested.txt be read through it.
    EXPECT_EQ(source->MountPoints().back()->Password(), "pw");
    EXPECT_EQ(Read("nested.txt"), "nested");

    // A pack written without folder records still has its folders: those above its files mount the same way.
    ZipWriter bare;
    bare.AddFile("locations/hall/hall.xml", "<hall/>");
    ASSERT_TRUE(bare.Save(m_working / "zr4.pak"));
    ASSERT_TRUE(source->Mount("zr4.pak"));
    // Folders implied only by file paths need the trailing slash too.
    EXPECT_FALSE(source->Mount("locations/hall"));
    ASSERT_TRUE(source->Mount("locations/hall/"));
    EXPECT_EQ(Read("hall.xml"), "<hall/>");
    ObjectInfo info;
    // The implied folder "locations/" resolves as a folder, while ResolveFile refuses a name
    // ending in a slash.
    EXPECT_TRUE(source->ResolveFolder("locations/", info));
    EXPECT_FALSE(source->ResolveFile("locations/hall/", info));
}

TEST_F(DataSourceTest, ResolvesNamesInAnyLetterCaseAndWithBackslashes)
{
    DataSource* source = DataSource::Instance();
    // Doubled backslashes, a doubled slash and the wrong letter case all resolve; Resolve also
    // rewrites the name in place to the stored spelling with single forward slashes, as checked
    // below.
    std::string name = "data\\\\textures//stone.png";
    MountPointPtr where = source->Resolve(name);
    ASSERT_TRUE(where);
    // The file was written only in the working folder, so that folder's mount point answers.
    EXPECT_EQ(where->ContainerPath(), m_working.Path());
    EXPECT_EQ(name, "Data/Textures/Stone.PNG");

    ObjectInfo info;
    EXPECT_TRUE(source->ResolveFolder("DATA", info));
    EXPECT_EQ(info.type, ObjectInfo::Folder);
    // "DATA" resolves as a folder in any letter case but never as a file.
    EXPECT_FALSE(source->ResolveFile("DATA", info));
    EXPECT_FALSE(source->Resolve(""));
    // A missing file under an existing folder loads nothing, so Read gives the marker.
    EXPECT_EQ(Read("data/nothing.png"), "<none>");
}

TEST_F(DataSourceTest, TwoThreadsReadOnePackWhileMountsChange)
{
    ZipWriter writer;
    ZipWriter::EntryOptions options;
    options.password = "pw";
    for (int i = 0; i < 20; ++i)
        writer.AddFile("file" + std::to_string(i) + ".txt", std::string(4000 + i, static_cast<char>('a' + i)), options);
    ASSERT_TRUE(writer.Save(m_working / "shared.pak"));
    ASSERT_TRUE(DataSource::Instance()->MountPack("shared.pak", "pw"));

    // Atomic because both reader threads increment it; failures are counted rather than asserted
    // inside the threads.
    std::atomic<int> failures{0};
    auto reader = [&failures] {
        for (int round = 0; round < 10; ++round)
            for (int i = 0; i < 20; ++i)
            {
                const std::string name = "file" + std::to_string(i) + ".txt";
                if (Read(name.c_str()) != std::string(4000 + i, static_cast<char>('a' + i)))
                    ++failures;
            }
    };
    std::thread first(reader);
    std::thread second(reader);
    // While both threads read protected entries, the main thread mounts and unmounts the working
    // folder's Data 50 times. Data holds none of the fileN names, so every read should still reach
    // the pack.
    for (int i = 0; i < 50; ++i)
    {
        ASSERT_TRUE(DataSource::Instance()->Mount("Data"));
        ASSERT_TRUE(DataSource::Instance()->Unmount(DataSource::Instance()->FindMountPoint("Data")));
    }
    first.join();
    second.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST_F(DataSourceTest, InitCreatesTheUserFolderOrSaysWhyNot)
{
    TempFolder root;
    TestSupport::ScopedEnv appData("APPDATA", root.Path());
    // The log and data-path singletons are dropped so that they are built again under the
    // temporary APPDATA root, where init.log is read below.
    LowLevel::Log::DestroyInstance();
    LowLevel::DataPath::DestroyInstance();
    LowLevel::SetApplicationName("Brindlemoor Ledgerwyn");

    DataSource::DestroyInstance();
    // Init with one name creates a folder of that name under the root and still leaves two mount
    // points.
    DataSource::Instance()->Init("Long Name");
    EXPECT_TRUE(TestSupport::Exists(root / "Long Name"));
    ASSERT_EQ(DataSource::Instance()->MountPoints().size(), 2u);

    // Missing folders above it are made too; a file in the way is reported.
    DataSource::DestroyInstance();
    // Missing parent folders of the user path are created along with it.
    DataSource::Instance()->Init(m_working.Path(), root / "new/parent/user");
    EXPECT_TRUE(TestSupport::Exists(root / "new/parent/user"));
    TestSupport::WriteFile(root / "blocked", "a file");
    DataSource::DestroyInstance();
    // A file stands where a parent folder must go, so creating the user folder fails, and init.log
    // in the application's folder under the root records the full path.
    DataSource::Instance()->Init(m_working.Path(), root / "blocked/user");
    EXPECT_NE(TestSupport::ReadFile(root / "Brindlemoor Ledgerwyn/init.log")
                  .find("DataSource: Failed to create folder \"" + (root / "blocked/user") + "\""),
              std::string::npos);
    // Dropped again so that later tests do not keep the log and data path bound to this temporary
    // root.
    LowLevel::Log::DestroyInstance();
    LowLevel::DataPath::DestroyInstance();
}

} // namespace
