/*
 * Tests SystemFilesStorage, which serves start-up files either from a password-protected zip pack
 * or from a folder, whichever path SetPath gives, and reports trouble in init.log. Each test
 * destroys the storage, log and data-path singletons, points APPDATA at a temporary root and takes
 * a fresh instance. Packs are built at run time with ZipWriter in a second temporary folder.
 * LoadFile hands back a NUL-terminated buffer, or null on failure.
 */
#include "resources/SystemFilesStorage.h"
#include "core/DataPath.h"
#include "core/LowLevelLog.h"
#include "resources/ZipWriter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using FileSystem::ZipWriter;
using TestSupport::ReadFile;
using TestSupport::ScopedEnv;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

namespace
{

// The password used both when writing the pack's entries and when reading them back.
const char* const kKey = "Kq7#mP2x!Lw9zR4v";

// A fresh storage and start-up log per test, the user folder under a temporary root.
class SystemFilesStorageTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Reset();
        LowLevel::SetApplicationName("Brindlemoor Ledgerwyn");
        m_storage = SystemFilesStorage::Instance();
    }
    void TearDown() override
    {
        Reset();
    }

    static void Reset()
    {
        SystemFilesStorage::DestroyInstance();
        LowLevel::Log::DestroyInstance();
        LowLevel::DataPath::DestroyInstance();
    }

    std::string InitLog() const
    {
        return ReadFile(m_root / "Brindlemoor Ledgerwyn/init.log");
    }
    bool Logged(const std::string& line) const
    {
        // Matches the message only as the whole rest of a line after a tab, so a shorter message
        // that begins a longer line does not count.
        return InitLog().find("\t" + line + "\n") != std::string::npos;
    }

    static std::string Loaded(const std::unique_ptr<char[]>& bytes)
    {
        // Turns a failed load into "<null>" so that a failure reads plainly in the assertion
        // output, and reads a buffer up to its first NUL.
        return bytes ? bytes.get() : "<null>";
    }

    TempFolder m_root;
    ScopedEnv m_appData{"APPDATA", m_root.Path()};
    TempFolder m_working;
    SystemFilesStorage* m_storage = nullptr;
};

TEST_F(SystemFilesStorageTest, ProtectedPackServesNamesInAnyCase)
{
    ZipWriter writer;
    ZipWriter::EntryOptions secret;
    secret.password = kKey;
    writer.AddFile("APPLICATION.XML", "<application/>", secret);
    writer.AddFile("Settings.xml", "<settings/>", secret);
    writer.AddFile("empty.xml", "", secret);
    const std::string pack = m_working / "system.dat";
    ASSERT_TRUE(writer.Save(pack));

    m_storage->SetPath(pack);
    m_storage->password = kKey;
    // Test succeeds for an existing pack file, and the kind becomes PackFile.
    ASSERT_TRUE(m_storage->Test());
    EXPECT_EQ(m_storage->GetKind(), SystemFilesStorage::PackFile);
    EXPECT_EQ(Loaded(m_storage->LoadFile("application.xml")), "<application/>");
    EXPECT_EQ(Loaded(m_storage->LoadFile("SETTINGS.XML")), "<settings/>");
    auto empty = m_storage->LoadFile("empty.xml");
    ASSERT_TRUE(empty);
    // An empty entry still yields a buffer that holds just the terminator.
    EXPECT_EQ(empty[0], 0);

    EXPECT_FALSE(m_storage->LoadFile("logconfig.xml"));
    EXPECT_TRUE(Logged("SystemFilesStorage: file not found logconfig.xml"));
    EXPECT_FALSE(m_storage->LoadFile(""));
    // Absolute names are refused with their own message, even in pack mode.
    EXPECT_FALSE(m_storage->LoadFile("C:/x.xml"));
    EXPECT_TRUE(Logged("SystemFilesStorage: cannot load file C:/x.xml"));
    EXPECT_FALSE(m_storage->LoadFile("/etc/hostname"));
    EXPECT_TRUE(Logged("SystemFilesStorage: cannot load file /etc/hostname"));

    m_storage->password = "not the key";
    EXPECT_FALSE(m_storage->LoadFile("application.xml"));
    // A wrong password fails the load, and either the open or the read may report it, so both
    // messages are accepted.
    EXPECT_TRUE(Logged("SystemFilesStorage: cannot open file application.xml") ||
                Logged("SystemFilesStorage: error reading file application.xml"));
}

TEST_F(SystemFilesStorageTest, FallsBackToTheSystemFolder)
{
    // As the start-up does: the pack first, then the folder when the pack's test fails.
    m_storage->SetPath(m_working / "system.dat");
    EXPECT_FALSE(m_storage->Test());
    ASSERT_TRUE(WriteFile(m_working / "system/Application.XML", "<application/>"));
    ASSERT_TRUE(WriteFile(m_working / "system/Icons/Game.png", "icon"));
    ASSERT_TRUE(WriteFile(m_working / "system/empty.xml", ""));
    m_storage->SetPath(m_working / "system");
    m_storage->password.clear();
    ASSERT_TRUE(m_storage->Test());

    EXPECT_TRUE(Logged("SystemFilesStorage: object does not exist - " + (m_working / "system.dat")));
    // Names match without regard to letter case, as in the pack.
    uint32_t size = 99;
    EXPECT_EQ(Loaded(m_storage->LoadFile("application.xml", &size)), "<application/>");
    // The size excludes the terminator, so "<application/>" gives 14 bytes.
    EXPECT_EQ(size, 14u);
    // Letter case is ignored in the folder name as well as in the file name.
    EXPECT_EQ(Loaded(m_storage->LoadFile("icons/GAME.PNG")), "icon");
    auto empty = m_storage->LoadFile("empty.xml", &size);
    ASSERT_TRUE(empty);
    EXPECT_EQ(size, 0u);
    // An empty file yields size 0 and a buffer of kTerminatorBytes zero bytes.
    for (uint32_t i = 0; i < SystemFilesStorage::kTerminatorBytes; ++i)
        EXPECT_EQ(empty[i], 0);
    EXPECT_FALSE(m_storage->LoadFile("settings.xml", &size));
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(Logged("SystemFilesStorage: file does not exist " + (m_working / "system/settings.xml")));
}

TEST_F(SystemFilesStorageTest, InvalidRootsAreReported)
{
    m_storage->SetPath("");
    EXPECT_FALSE(m_storage->Test());
    EXPECT_TRUE(Logged("SystemFilesStorage: path not specified"));
    EXPECT_FALSE(m_storage->LoadFile("application.xml"));
    EXPECT_TRUE(Logged("SystemFilesStorage: storage is invalid"));

    m_storage->SetPath("/dev/null");
    EXPECT_TRUE(Logged("SystemFilesStorage: /dev/null does not name a file nor folder"));
    // A path that is neither a file nor a folder is reported by SetPath itself and leaves the kind
    // Invalid.
    EXPECT_EQ(m_storage->GetKind(), SystemFilesStorage::Invalid);

    // A relative root is not usable, and a pack that is no zip reports itself inaccessible.
    ASSERT_TRUE(WriteFile(m_working / "system.dat", "not a zip"));
    m_storage->SetPath(m_working / "system.dat");
    // Test accepts a pack file that is not a zip, and the bad content shows only on LoadFile,
    // which logs the pack as inaccessible.
    ASSERT_TRUE(m_storage->Test());
    EXPECT_FALSE(m_storage->LoadFile("application.xml"));
    EXPECT_TRUE(Logged("SystemFilesStorage: pack is inaccessible " + (m_working / "system.dat")));
}

} // namespace
