#include "app/CommandLine.h"
#include "app/InstanceLock.h"
#include "app/StartupSecrets.h"
#include "core/LowLevelLog.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsDeviceFactory.h"
#include "platform/gl/GLRecordingDriver.h"
#include "resources/ApplicationDefinition.h"
#include "resources/ApplicationInstance.h"
#include "resources/Buffer.h"
#include "resources/DataSource.h"
#include "resources/SystemFilesStorage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <memory>

using TestSupport::ReadFile;
using TestSupport::ScopedEnv;
using TestSupport::TempFolder;

TEST(CommandLineTest, WholeLineIsTakenOrIgnored)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> arguments;
        bool accepted;
        std::string location;
        bool noPersistence;
    };
    const Case cases[] = {
        {"nothing", {}, true, "", false},
        {"location as next word", {"--location", "harbour"}, true, "harbour", false},
        {"location after equals", {"--location=mill"}, true, "mill", false},
        {"switch", {"--no-persistence"}, true, "", true},
        {"both", {"--no-persistence", "--location", "attic"}, true, "attic", true},
        {"empty location", {"--location="}, false, "", false},
        {"unknown option beside a valid one", {"--location", "harbour", "--bogus"}, false, "", false},
        {"stray word", {"harbour", "--no-persistence"}, false, "", false},
        {"missing value", {"--location"}, false, "", false},
        {"repeated option", {"--location", "a", "--location", "b"}, false, "", false},
        {"value on a switch", {"--no-persistence=yes"}, false, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CommandLineOptions options;
        options.location = "untouched";
        EXPECT_EQ(ReadCommandLine(c.arguments, options), c.accepted);
        if (!c.accepted)
        {
            EXPECT_EQ(options.location, "untouched");
            continue;
        }
        EXPECT_EQ(options.location, c.location);
        EXPECT_EQ(options.noPersistence, c.noPersistence);
    }
}

TEST(InstanceLockTest, CreatesTheFileWithItsNameAndReusesIt)
{
    TempFolder folder;
    const std::string path = folder / "instance.lock";
    ASSERT_TRUE(AcquireInstanceLock(path));
    EXPECT_EQ(ReadFile(path), path) << "a new lock file holds its name";
    ReleaseInstanceLock();

    // A file left from an earlier run keeps its content and does not stop the start.
    std::ofstream(path, std::ios::trunc) << "left over";
    ASSERT_TRUE(AcquireInstanceLock(path));
    EXPECT_EQ(ReadFile(path), "left over");
    ReleaseInstanceLock();
}

TEST(InstanceLockTest, RelativeNamesLiveInTheUserFolder)
{
    const std::string path = ResolveInstanceLockPath(kInstanceLockName);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.substr(path.size() - std::string(kInstanceLockName).size()), kInstanceLockName);
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(ResolveInstanceLockPath("/elsewhere/lock"), "/elsewhere/lock");
}

TEST(InstanceLockTest, UnwritableFolderFails)
{
    EXPECT_FALSE(AcquireInstanceLock("/nonexistent-folder/for/the/lock"));
}

// A link planted at the lock file's name, to a file outside the user folder or dangling, is never followed: it is
// removed, said in the start-up log, and the lock taken on a fresh file of its own.
TEST(InstanceLockTest, ALinkAtTheLockFilesNameIsNotFollowed)
{
    TempFolder folder;
    TempFolder outside;
    const std::string path = folder / "instance.lock";
    const std::string file = outside / "precious.txt";
    const std::string dangling = outside / "made-through-the-link";
    for (const std::string& target : {file, dangling})
    {
        SCOPED_TRACE(target);
        std::filesystem::remove(path);
        TestSupport::WriteFile(file, "outside");
        std::filesystem::create_symlink(target, path);

        EXPECT_EQ(TakeInstanceLock(path), InstanceLockResult::Taken);
        ReleaseInstanceLock();
        EXPECT_EQ(ReadFile(file), "outside");
        EXPECT_FALSE(TestSupport::Exists(dangling));
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
        EXPECT_EQ(ReadFile(path), path);
        const std::string note =
            "InstanceLock: the lock file \"" + path + "\" was a symbolic link to \"" + target + "\"";
        EXPECT_NE(ReadFile(LowLevel::Log::Instance()->FileName()).find(note), std::string::npos);
    }
}

TEST(StartupSecretsTest, EnvironmentOverridesDefaults)
{
    {
        ScopedEnv key(StartupSecrets::kStorageKeyVariable, "");
        ScopedEnv password(StartupSecrets::kPackPasswordVariable, "another password");
        EXPECT_EQ(StartupSecrets::StorageKey(), "") << "set but empty is still set";
        EXPECT_EQ(StartupSecrets::PackPassword(), "another password");
    }
}

TEST(SampleGameTest, PacksOpenWithTheDefaultPassword)
{
    const std::string game = BRINDLEMOOR_GAME_DIR;
    std::string password = ReadFile(std::string(BRINDLEMOOR_DATA_DIR) + "/zr0.password");
    while (!password.empty() && (password.back() == '\n' || password.back() == '\r'))
        password.pop_back();
    EXPECT_EQ(password, StartupSecrets::kDefaultPackPassword) << "the build packs with the program's default";
    EXPECT_EQ(std::string(StartupSecrets::kDefaultStorageKey).size(), 16u);
    EXPECT_EQ(password.size(), 22u);

    TempFolder user;
    DataSource::DestroyInstance();
    DataSource::Instance()->Init(game, user.Path());
    DataSource::Instance()->MountPack("zr0.pak", "wrong password");
    FileSystem::BufferPtr unreadable;
    EXPECT_FALSE(DataSource::Instance()->LoadFile("strings/interface.txt", unreadable));
    DataSource::DestroyInstance();
    DataSource::Instance()->Init(game, user.Path());
    ASSERT_TRUE(DataSource::Instance()->MountPack("zr0.pak", StartupSecrets::kDefaultPackPassword));
    ASSERT_TRUE(DataSource::Instance()->MountPack("zr1.pak", nullptr));
    FileSystem::BufferPtr strings;
    ASSERT_TRUE(DataSource::Instance()->LoadFile("strings/interface.txt", strings));
    EXPECT_NE(std::string(strings->Text()).find("[STRINGS]"), std::string::npos);
    FileSystem::BufferPtr locations;
    EXPECT_TRUE(DataSource::Instance()->LoadFile("config/locations.xml", locations));
    DataSource::DestroyInstance();
}

TEST(SampleGameTest, TheWindowCarriesTheSampleIcon)
{
    SystemFilesStorage::DestroyInstance();
    SystemFilesStorage::Instance()->SetPath(std::string(BRINDLEMOOR_GAME_DIR) + "/system");
    TiXmlDocument document;
    ASSERT_TRUE(LoadSystemDocument(document, "application.xml"));
    LowLevel::ApplicationDefinition* definition = LowLevel::ApplicationDefinition::Instance();
    ASSERT_TRUE(definition->Read(document));
    EXPECT_EQ(definition->Icon, "brindlemoor.png");
    TestSupport::LogCapture log;
    ASSERT_TRUE(StartGraphicsDevice(std::make_unique<GL::GLRecordingDriver>()));
    auto* device = dynamic_cast<CSDLDirect3D9Device*>(CGraphicsDevice::GetActiveDevice());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(static_cast<GL::GLRecordingDriver&>(device->Driver()).Count("SetIcon 32x32"), 1u);
    EXPECT_FALSE(log.Contains("Window icon"));
    StopGraphicsDevice();
    LowLevel::ApplicationDefinition::DestroyInstance();
    SystemFilesStorage::DestroyInstance();
}
