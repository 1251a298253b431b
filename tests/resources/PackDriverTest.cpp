/*
 * Tests the zlib pack driver against packs built in memory with ZipWriter. SetUp writes one pack
 * holding compressed, stored, password-protected, folder, empty, duplicated, specially flagged and
 * deliberately corrupted entries, then gets the driver for a MountPoint on it. Each test loads or
 * resolves names through that driver and checks LastError, and on failure that the output buffer
 * was reset. Other tests cover wrong or absent passwords, the wrong mount kind, a pack that
 * changes after first use, and saving through a temporary ".saving" file. They also cover per-path
 * indexes, directory sizes that no entry can have, and exchange with the Info-ZIP tools when these
 * are installed.
 */
#include "resources/Buffer.h"
#include "resources/Driver.h"
#include "resources/MountPoint.h"
#include "resources/ZipIndex.h"
#include "resources/ZipWriter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

using FileSystem::Buffer;
using FileSystem::BufferPtr;
using FileSystem::Driver;
using FileSystem::DriverManager;
using FileSystem::DriverPtr;
using FileSystem::MountPoint;
using FileSystem::MountPointPtr;
using FileSystem::ObjectInfo;
using FileSystem::ZipWriter;
using TestSupport::TempFolder;

namespace
{

// Password used both to protect entries in the fixture pack and to mount it, so protected entries
// read back.
const char* const kPassword = "Kq7#mP2x!Lw9zR4v";

std::string Text(const BufferPtr& buffer)
{
    return buffer ? std::string(buffer->Text(), buffer->Size()) : std::string("<none>");
}

// One pack with every kind of entry the driver must tell apart.
class PackDriverTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ZipWriter writer;
        ZipWriter::EntryOptions secret;
        secret.password = kPassword;
        ZipWriter::EntryOptions stored;
        stored.compress = false;
        ZipWriter::EntryOptions label;
        // These external attributes make the entry neither a file nor a folder to the driver: Load
        // gives NotAFile and Resolve gives Unknown.
        label.externalAttributes = 0x08;
        // 5000 'p' followed by "end", 5003 bytes, compressed with the default options.
        writer.AddFile("plain.txt", std::string(5000, 'p') + "end");
        writer.AddFile("stored.txt", "stored bytes", stored);
        writer.AddFile("secret.xml", "<secret>yes</secret>", secret);
        ZipWriter::EntryOptions secretStored = secret;
        secretStored.compress = false;
        writer.AddFile("secret-stored.txt", "plain inside", secretStored);
        writer.AddFile("Upper/CASE.TXT", "upper");
        writer.AddFolder("folder");
        writer.AddFile("folder/inner.txt", "inner");
        writer.AddFile("empty.txt", "");
        writer.AddFile("label", "x", label);
        writer.AddFile("twice.txt", "first");
        // The same name twice: the driver must hand back the later content, "second".
        writer.AddFile("twice.txt", "second");
        // Stored uncompressed, so the marker appears literally in the pack bytes and find can
        // locate it.
        writer.AddFile("corrupt.txt", "CORRUPTME-CORRUPTME", stored);
        std::string bytes = writer.Bytes();
        const size_t at = bytes.find("CORRUPTME-CORRUPTME");
        ASSERT_NE(at, std::string::npos);
        bytes[at] = 'X'; // the CRC no longer matches
        ASSERT_TRUE(TestSupport::WriteFile(m_folder / "data.pak", bytes));

        // The password reaches the driver as the mount's access token.
        m_mount = Mount(m_folder / "data.pak", kPassword);
        m_driver = DriverManager::Instance()->GetDriver(m_mount);
        ASSERT_TRUE(m_driver);
    }

    static MountPointPtr Mount(const std::string& path, const std::string& password)
    {
        MountPointPtr mount(new MountPoint());
        mount->SetPath(path);
        // An empty password means no access token at all, which the missing-password case relies
        // on.
        if (!password.empty())
            mount->SetAccessToken(new FileSystem::AccessToken(password));
        return mount;
    }

    TempFolder m_folder;
    MountPointPtr m_mount;
    DriverPtr m_driver;
};

TEST_F(PackDriverTest, ReadsPlainStoredAndProtectedEntries)
{
    EXPECT_EQ(m_driver->GetName(), "zlib");
    const struct
    {
        const char* name;
        std::string content;
    } cases[] = {
        {"plain.txt", std::string(5000, 'p') + "end"},
        {"stored.txt", "stored bytes"},
        {"secret.xml", "<secret>yes</secret>"},
        {"secret-stored.txt", "plain inside"},
        {"Upper/CASE.TXT", "upper"},
        {"folder\\\\inner.txt", "inner"},
        {"twice.txt", "second"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        BufferPtr buffer;
        EXPECT_TRUE(m_driver->Load(m_mount, c.name, buffer));
        EXPECT_EQ(m_driver->LastError(), Driver::NoError);
        EXPECT_EQ(Text(buffer), c.content);
        ASSERT_TRUE(buffer);
        // Loaded buffers hold a zero one past their last byte.
        EXPECT_EQ(buffer->Data()[buffer->Size()], 0);
    }
}

TEST_F(PackDriverTest, FailuresCarryTheirCodesAndNoBytes)
{
    const struct
    {
        const char* name;
        int32_t code;
    } cases[] = {
        {"missing.txt", Driver::NotFound}, {"upper/case.txt", Driver::NotFound}, // entry names keep their case
        {"/plain.txt", Driver::EmptyPath}, // absolute here: names in a pack never are
        {"folder", Driver::NotFound},      // a folder entry needs its trailing slash
        {"folder/", Driver::NotAFile},     {"label", Driver::NotAFile},
        {"empty.txt", Driver::ReadError},  {"corrupt.txt", Driver::ReadError},
        {"", Driver::EmptyPath},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The buffer starts non-null, so the check below shows that Load resets it on failure.
        BufferPtr buffer(new Buffer());
        EXPECT_FALSE(m_driver->Load(m_mount, c.name, buffer));
        EXPECT_EQ(m_driver->LastError(), c.code);
        EXPECT_FALSE(buffer);
    }
}

TEST_F(PackDriverTest, ResolvesTypesAndRelativePaths)
{
    ObjectInfo info;
    ASSERT_TRUE(m_driver->Resolve(m_mount, "folder/", info));
    EXPECT_EQ(info.type, ObjectInfo::Folder);
    ASSERT_TRUE(m_driver->Resolve(m_mount, "label", info));
    EXPECT_EQ(info.type, ObjectInfo::Unknown);
    EXPECT_TRUE(m_driver->IsFolder(m_mount, "folder/"));
    EXPECT_FALSE(m_driver->IsFile(m_mount, "folder/"));
    // IsFile on a folder entry leaves NotAFile as the last error.
    EXPECT_EQ(m_driver->LastError(), Driver::NotAFile);

    // A second mount on the same pack, rooted at "folder". ResolveFile rewrites the relative name
    // in place to the full entry name.
    MountPointPtr inner = Mount(m_mount->ContainerPath(), kPassword);
    inner->SetInnerPath("folder");
    std::string name = "inner.txt";
    ASSERT_TRUE(m_driver->ResolveFile(inner, name));
    EXPECT_EQ(name, "folder/inner.txt");
}

TEST_F(PackDriverTest, WrongOrMissingPasswordFailsWithoutBytes)
{
    for (const std::string& password : {std::string("wrong password"), std::string()})
    {
        SCOPED_TRACE(password);
        MountPointPtr mount = Mount(m_mount->ContainerPath(), password);
        for (const char* name : {"secret.xml", "secret-stored.txt"})
        {
            BufferPtr buffer;
            EXPECT_FALSE(m_driver->Load(mount, name, buffer));
            const int32_t code = m_driver->LastError();
            // A wrong or missing password may be rejected when the entry is opened or when its
            // data is read, so either code passes.
            EXPECT_TRUE(code == Driver::CannotOpen || code == Driver::ReadError) << code;
            EXPECT_FALSE(buffer);
        }
        // Entries without encryption read with any password.
        BufferPtr plain;
        EXPECT_TRUE(m_driver->Load(mount, "plain.txt", plain));
    }
}

TEST_F(PackDriverTest, WrongMountPointKindIsRefused)
{
    // A plain folder path makes a Folder-kind mount. The pack driver refuses it, and it refuses a
    // null mount too, both with WrongMountPoint.
    MountPointPtr folder = Mount(m_folder.Path(), "");
    ASSERT_EQ(folder->GetKind(), MountPoint::Folder);
    BufferPtr buffer;
    ObjectInfo info;
    EXPECT_FALSE(m_driver->Load(folder, "data.pak", buffer, info));
    EXPECT_EQ(m_driver->LastError(), Driver::WrongMountPoint);
    EXPECT_FALSE(m_driver->Resolve(MountPointPtr(), "x", info));
    EXPECT_EQ(m_driver->LastError(), Driver::WrongMountPoint);
}

TEST_F(PackDriverTest, APackMissingAtFirstUseStaysUnreadable)
{
    const std::string path = m_folder / "late.pak";
    TestSupport::WriteFile(path, "not yet a pack");
    MountPointPtr mount = Mount(path, "");
    BufferPtr buffer;
    // The first use happens while the file is not yet a pack. After a real pack is saved at the
    // same path, the driver still finds nothing there.
    EXPECT_FALSE(m_driver->Load(mount, "a.txt", buffer));
    ZipWriter writer;
    writer.AddFile("a.txt", "a");
    ASSERT_TRUE(writer.Save(path));
    EXPECT_FALSE(m_driver->Load(mount, "a.txt", buffer));
    EXPECT_EQ(m_driver->LastError(), Driver::NotFound);
}

TEST_F(PackDriverTest, ASavedPackReplacesThePreviousOneOnlyWhenWhole)
{
    const std::string path = m_folder / "swap.pak";
    ZipWriter first;
    first.AddFile("a.txt", "the first pack");
    ASSERT_TRUE(first.Save(path));

    // A program holding the previous pack open, as a running game does while the content is packed anew, goes on
    // reading the previous bytes rather than a half-written pack.
    std::ifstream held(path, std::ios::binary);
    ZipWriter second;
    second.AddFile("a.txt", "the second pack, which is longer");
    second.AddFile("b.txt", "b");
    ASSERT_TRUE(second.Save(path));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(held), {}), first.Bytes());
    EXPECT_EQ(TestSupport::ReadFile(path), second.Bytes());
    // After a successful save, no temporary ".saving" file is left behind.
    EXPECT_FALSE(std::ifstream(path + ".saving").is_open());

    // A pack that cannot be written fails and leaves the previous one as it was.
    ASSERT_EQ(::mkdir((path + ".saving").c_str(), 0700), 0);
    EXPECT_FALSE(first.Save(path));
    EXPECT_EQ(TestSupport::ReadFile(path), second.Bytes());
    ZipWriter elsewhere;
    EXPECT_FALSE(elsewhere.Save(m_folder / "no-such-folder/x.pak"));
}

TEST_F(PackDriverTest, PacksWhosePathsDifferInLetterCaseKeepTheirOwnIndexes)
{
    // Two different files on this file system: each must be read at its own offsets.
    ZipWriter small;
    small.AddFile("only-here.txt", "the other pack");
    const std::string path = m_folder / "data.pak";
    const std::string shouted = m_folder / "DATA.PAK";
    // On a case-sensitive file system this is a second file beside data.pak, holding a different
    // pack.
    ASSERT_TRUE(TestSupport::WriteFile(shouted, small.Bytes()));

    BufferPtr plain;
    ASSERT_TRUE(m_driver->Load(m_mount, "plain.txt", plain));
    BufferPtr other;
    ASSERT_TRUE(m_driver->Load(Mount(shouted, ""), "only-here.txt", other));
    EXPECT_EQ(Text(other), "the other pack");
    EXPECT_FALSE(m_driver->Load(Mount(shouted, ""), "plain.txt", plain));
    EXPECT_FALSE(m_driver->Load(m_mount, "only-here.txt", other));

    FileSystem::ZLib::IndexManager* indexes = FileSystem::ZLib::IndexManager::Instance();
    ASSERT_TRUE(indexes->Find(path));
    ASSERT_TRUE(indexes->Find(shouted));
    EXPECT_NE(indexes->Find(path), indexes->Find(shouted));
    // Create on a path that already has an index returns that index instead of making another.
    EXPECT_EQ(indexes->Create(path), indexes->Find(path)) << "one index per exact path";
    EXPECT_FALSE(indexes->Find(path + "x"));
}

TEST_F(PackDriverTest, DirectorySizesThatCannotBeAreCorrupt)
{
    // Sizes no entry of this pack can have must fail before anything that large is allocated: 4 GiB of
    // stored data in a tiny pack, and 1 GiB inflated from a few bytes.
    const struct
    {
        bool compress;
        std::string size;
    } cases[] = {{false, std::string("\xFF\xFF\xFF\xFF", 4)}, {true, std::string("\x00\x00\x00\x40", 4)}};
    int number = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.compress);
        ZipWriter writer;
        ZipWriter::EntryOptions options;
        options.compress = c.compress;
        writer.AddFile("big.bin", "tiny", options);
        std::string bytes = writer.Bytes();
        // In the ZIP format these offsets hold the uncompressed size in the central directory
        // header and in the local header. Both are patched so the two agree. Each find hits the
        // only header of the single entry.
        bytes.replace(bytes.find("PK\x01\x02") + 24, 4, c.size);
        bytes.replace(bytes.find("PK\x03\x04") + 22, 4, c.size);
        const std::string path = m_folder / ("big" + std::to_string(++number) + ".pak");
        ASSERT_TRUE(TestSupport::WriteFile(path, bytes));
        BufferPtr buffer;
        EXPECT_FALSE(m_driver->Load(Mount(path, ""), "big.bin", buffer));
        EXPECT_EQ(m_driver->LastError(), Driver::ReadError);
    }
}

TEST_F(PackDriverTest, ProtectedPacksAgreeWithInfoZip)
{
    TempFolder source;
    const std::string content = std::string(3000, 'z') + "<doc/>";
    ASSERT_TRUE(TestSupport::WriteFile(source / "doc.xml", content));
    const std::string pack = m_folder / "infozip.pak";
    const std::string streamed = m_folder / "streamed.pak";
    // Written to a file, and streamed (which moves the CRC behind the data and changes the check byte).
    const std::string zip = "cd '" + source.Path() + "' && zip -q -P '" + kPassword + "' ";
    if (std::system((zip + "'" + pack + "' doc.xml").c_str()) != 0 ||
        std::system((zip + "- doc.xml > '" + streamed + "'").c_str()) != 0)
        GTEST_SKIP() << "Info-ZIP's zip is not installed";
    for (const std::string& path : {pack, streamed})
    {
        SCOPED_TRACE(path);
        BufferPtr buffer;
        EXPECT_TRUE(m_driver->Load(Mount(path, kPassword), "doc.xml", buffer)) << m_driver->LastError();
        EXPECT_EQ(Text(buffer), content);
        EXPECT_FALSE(m_driver->Load(Mount(path, "nope"), "doc.xml", buffer));
    }
    // The other way round: Info-ZIP's unzip reads what our writer protected.
    const std::string out = m_folder / "unzipped.xml";
    const std::string unzip =
        "unzip -p -P '" + std::string(kPassword) + "' '" + (m_folder / "data.pak") + "' secret.xml > '" + out + "'";
    // The fixture pack's protected entry is extracted by unzip with the same password and must
    // match what was written.
    ASSERT_EQ(std::system(unzip.c_str()), 0);
    EXPECT_EQ(TestSupport::ReadFile(out), "<secret>yes</secret>");
}

} // namespace
