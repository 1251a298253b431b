#include "app/CommandLine.h"
#include "app/InstanceLock.h"
#include "app/StartupSecrets.h"
#include "core/LowLevelLog.h"
#include "core/StrayEntry.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsDeviceFactory.h"
#include "platform/gl/GLRecordingDriver.h"
#include "platform/os/FileLock.h"
#include "platform/os/FileSystem.h"
#include "resources/ApplicationDefinition.h"
#include "resources/ApplicationInstance.h"
#include "resources/Buffer.h"
#include "resources/DataSource.h"
#include "resources/SystemFilesStorage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

using TestSupport::ReadFile;
using TestSupport::ScopedEnv;
using TestSupport::TempFolder;

namespace
{

// Another start of the game, forked at the moment this one's clearing of the lock file's name reaches `s_rivalMoment`:
// it takes the lock then and there, says how that went and holds what it took until told to end. This start waits
// for its answer, so the rival's whole try lies at that moment of this one's.
struct RivalStart
{
    pid_t pid = -1;
    int result = -1;  // its InstanceLockResult
    int release = -1; // closing this pipe end ends it
};
RivalStart s_rival;
LowLevel::StrayEntryMoment s_rivalMoment = LowLevel::StrayEntryMoment::Found;

void StartRival(const std::string& path, LowLevel::StrayEntryMoment moment)
{
    if (moment != s_rivalMoment)
        return;
    LowLevel::SetStrayEntryHook(nullptr); // once, and not again in the rival
    int answer[2];
    int release[2];
    if (pipe(answer) != 0)
        return;
    if (pipe(release) != 0 || (s_rival.pid = fork()) < 0)
    {
        close(answer[0]);
        close(answer[1]);
        return;
    }
    if (s_rival.pid == 0)
    {
        // Leaves by _exit: nothing of the test program's runs twice.
        close(answer[0]);
        close(release[1]);
        const char result = static_cast<char>(TakeInstanceLock(path));
        if (write(answer[1], &result, 1) == 1)
        {
            char ignored;
            while (read(release[0], &ignored, 1) > 0)
            {
            }
        }
        _exit(0);
    }
    close(answer[1]);
    close(release[0]);
    s_rival.release = release[1];
    char result;
    if (read(answer[0], &result, 1) == 1)
        s_rival.result = result;
    close(answer[0]);
}

void EndRival()
{
    if (s_rival.pid <= 0)
        return;
    close(s_rival.release);
    waitpid(s_rival.pid, nullptr, 0);
    s_rival = RivalStart();
}

// The wait for the folder's turn cut short while it lives, so that a test of its running out does not wait seconds.
struct ShortTurn
{
    ShortTurn()
    {
        LowLevel::SetFolderTurnLimit(std::chrono::milliseconds(100));
    }
    ~ShortTurn()
    {
        LowLevel::SetFolderTurnLimit(LowLevel::kFolderTurnLimit);
    }
};

} // namespace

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
    ASSERT_TRUE(EnsureInstanceLockFile(path));
    EXPECT_EQ(ReadFile(path), path) << "a new lock file holds its name";
    Platform::FileLock other;
    EXPECT_EQ(other.Take(path, "other"), Platform::FileLockResult::Taken) << "making sure of the file takes no lock";
    other.Release();
    ASSERT_TRUE(AcquireInstanceLock(path));
    EXPECT_EQ(ReadFile(path), path);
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
    EXPECT_FALSE(EnsureInstanceLockFile("/nonexistent-folder/for/the/lock"));
    EXPECT_FALSE(AcquireInstanceLock("/nonexistent-folder/for/the/lock"));
}

// The lock file of a running game that has gained a second name (a hard link made to it) stays where it is: a start
// finds the lock held there, rather than removing the name and taking a lock of its own on a new file.
TEST(InstanceLockTest, AHeldLockFileWithASecondNameStays)
{
    TempFolder folder;
    const std::string path = folder / "instance.lock";
    Platform::FileLock running;
    ASSERT_EQ(running.Take(path, path), Platform::FileLockResult::Taken);
    std::filesystem::create_hard_link(path, folder / "second name");
    struct stat before = {};
    ASSERT_EQ(lstat(path.c_str(), &before), 0);

    EXPECT_EQ(TakeInstanceLock(path), InstanceLockResult::HeldElsewhere);
    struct stat after = {};
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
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

// Two starts at once, each finding a link or a FIFO at the lock file's name: the second clears the name while the first
// has looked at it and not yet asked for the folder's turn, or while the first, in its turn, has looked again and not
// yet removed what it saw (the second's turn then never comes, its wait cut short here). Exactly one of them holds the
// lock, on the file at the name.
TEST(InstanceLockTest, OneStartHoldsTheLockWhenTwoClearTheNameAtOnce)
{
    TempFolder folder;
    TempFolder outside;
    const std::string path = folder / "instance.lock";
    const struct
    {
        const char* what;
        std::function<void()> plant;
    } plants[] = {
        {"a dangling link", [&] { std::filesystem::create_symlink(outside / "nowhere", path); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    };
    const ShortTurn shortTurn;
    for (const LowLevel::StrayEntryMoment moment :
         {LowLevel::StrayEntryMoment::Found, LowLevel::StrayEntryMoment::Removing})
        for (const auto& plant : plants)
        {
            SCOPED_TRACE(std::string(plant.what) + (moment == LowLevel::StrayEntryMoment::Found
                                                        ? ", rival on the first look"
                                                        : ", rival before the removal"));
            std::filesystem::remove(path);
            plant.plant();
            s_rivalMoment = moment;
            LowLevel::SetStrayEntryHook(StartRival);
            const InstanceLockResult mine = TakeInstanceLock(path);
            LowLevel::SetStrayEntryHook(nullptr);
            ASSERT_GT(s_rival.pid, 0) << "the rival started";

            const int taken = static_cast<int>(InstanceLockResult::Taken);
            const int takers = (mine == InstanceLockResult::Taken) + (s_rival.result == taken);
            EXPECT_EQ(takers, 1) << "this start: " << static_cast<int>(mine) << ", the rival: " << s_rival.result;
            // The taker holds the file at the name: a fresh open of it cannot lock it meanwhile.
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
            Platform::FileLock probe;
            EXPECT_EQ(probe.Take(path, "probe"), Platform::FileLockResult::HeldElsewhere);
            probe.Release();
            ReleaseInstanceLock();
            EndRival();
            EXPECT_EQ(probe.Take(path, "probe"), Platform::FileLockResult::Taken) << "given up by both";
            EXPECT_FALSE(TestSupport::Exists(outside / "nowhere"));
        }
}

// While another program holds the user folder's lock past the wait's limit, what stands at the lock file's name stays
// and the start-up log says so. A link is not followed, so the lock cannot be had there and the start ends as for a
// lock file that cannot be made; on a file of several names the lock decides, and nothing is written to it.
TEST(InstanceLockTest, WithoutTheFoldersTurnWhatStandsAtTheLockFilesNameStays)
{
    TempFolder folder;
    TempFolder outside;
    const std::string path = folder / "instance.lock";
    const std::string file = outside / "precious.txt";
    const struct
    {
        std::string what;
        std::function<void()> plant;
        InstanceLockResult result;
        Platform::PathKind kind;
    } cases[] = {
        {"a symbolic link to \"" + outside / "nowhere\"",
         [&] { std::filesystem::create_symlink(outside / "nowhere", path); }, InstanceLockResult::Unusable,
         Platform::PathKind::Link},
        {"a hard link (one of 2 names of a file)", [&] { std::filesystem::create_hard_link(file, path); },
         InstanceLockResult::Taken, Platform::PathKind::File},
    };
    const ShortTurn shortTurn;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        TestSupport::WriteFile(file, "outside");
        c.plant();
        {
            Platform::FolderLock other(path, std::chrono::seconds(10));
            ASSERT_TRUE(other.Held());
            EXPECT_EQ(TakeInstanceLock(path), c.result);
            ReleaseInstanceLock();
        }
        EXPECT_EQ(Platform::GetEntryKind(path), c.kind);
        EXPECT_EQ(ReadFile(file), "outside");
        EXPECT_FALSE(TestSupport::Exists(outside / "nowhere"));
        const std::string note = "InstanceLock: the lock file \"" + path + "\" is " + c.what +
                                 ", which was not removed: the folder's turn could not be had in 0.1 s";
        EXPECT_NE(ReadFile(LowLevel::Log::Instance()->FileName()).find(note), std::string::npos) << note;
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
