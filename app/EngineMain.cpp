#include "app/EngineMain.h"

#include "app/CommandLine.h"
#include "app/EngineModules.h"
#include "app/GameHooks.h"
#include "app/HeapSettings.h"
#include "app/InstanceLock.h"
#include "app/StartupSecrets.h"
#include "app/StartupSeed.h"
#include "app/hgeCore.h"
#include "core/CPerfSystem.h"
#include "core/DataPath.h"
#include "core/LowLevelLog.h"
#include "resources/SystemFilesStorage.h"

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

bool OpenSystemFilesStorage()
{
    SystemFilesStorage* storage = SystemFilesStorage::Instance();
    std::string pack = "system.dat";
    LowLevel::DataPath::Instance()->FileInWorkingFolder(pack);
    storage->SetPath(pack);
    storage->password = StartupSecrets::StorageKey();
    if (storage->Test())
        return true;
    storage->SetPath(LowLevel::DataPath::Instance()->SystemFolder);
    storage->password.clear();
    if (storage->Test())
        return true;
    LowLevel::Log::Write("System files storage is inaccessible");
    return false;
}

void ReportPerformanceCounters()
{
    CPerfSystem::Instance()->Report();
}

int RunGame(int argc, char** argv)
{
    KeepFreedHeapMapped();
    // Numbers are written and read with a decimal point whatever the user's regional settings say.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    LowLevel::SetApplicationName(kApplicationName);
    LowLevel::DataPath::Instance();
    // Until the lock is taken another instance may be running: the start-up lines wait in memory, so that one's
    // start-up log stays as it is.
    LowLevel::Log::HoldLines();

    if (!OpenSystemFilesStorage())
    {
        LowLevel::Log::WriteHeldLines();
        return kExitStorageInaccessible;
    }
    switch (TakeInstanceLock(kInstanceLockName))
    {
    case InstanceLockResult::Taken:
        LowLevel::Log::WriteHeldLines();
        break;
    case InstanceLockResult::HeldElsewhere:
        // Another instance runs: this one ends without a word, and leaves its files alone.
        LowLevel::Log::DropHeldLines();
        return kExitInstanceLocked;
    case InstanceLockResult::Unusable:
        LowLevel::Log::WriteHeldLines();
        // Nothing can be written in the user folder, not even the logs: the player is told on standard error.
        std::fprintf(stderr, "%s: the user folder \"%s\" cannot be written (the file \"%s\" cannot be made in it)\n",
                     kApplicationName, LowLevel::DataPath::Instance()->UserFolder.c_str(),
                     ResolveInstanceLockPath(kInstanceLockName).c_str());
        return kExitInstanceLocked;
    }
    ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0)));

    hgeCore* core = hgeCore::Instance();
    g_hge = core;
    if (core->Initialize())
    {
        GameHooks::CreateProfilePersistence();
        StartupSeed::Apply(core);
        const std::string password = StartupSecrets::PackPassword();
        core->AttachPack("zr0.pak", password.c_str());
        core->AttachPack("zr1.pak", nullptr);
        core->Log("Version: %s (%s)", kGameVersion, kGameBuildDate);
        EngineModules::Install();
        GameHooks::CreateGameApplication();
        core->Start();

        ReportPerformanceCounters();
        GameHooks::ShutdownGameApplication();
        EngineModules::Uninstall();
        core->Shutdown();
        GameHooks::DestroyProfilePersistence();
    }
    core->DropReference();
    ReleaseInstanceLock();
    return 0;
}
