#include "app/InstanceLock.h"

#include "core/DataPath.h"
#include "core/LowLevelLog.h"
#include "core/StrayEntry.h"
#include "platform/os/FileLock.h"
#include "platform/os/FileSystem.h"

#include <boost/filesystem.hpp>

#include <cerrno>
#include <cstdio>

namespace
{
// Lives until process exit, when its destructor closes the file and so gives the lock up.
Platform::FileLock s_lock;
} // namespace

std::string ResolveInstanceLockPath(const std::string& name)
{
    try
    {
        boost::filesystem::path path(name);
        if (!path.has_root_directory())
            path = boost::filesystem::path(LowLevel::DataPath::Instance()->UserFolder) / path;
        return path.string();
    }
    catch (const std::exception&)
    {
        return std::string();
    }
}

bool EnsureInstanceLockFile(const std::string& name)
{
    const std::string path = ResolveInstanceLockPath(name);
    if (path.empty())
        return false;
    // Anything but a plain file of one name there (a symbolic link planted there, say) is removed, never followed, and
    // the lock file made afresh; the start-up log says what it was.
    const std::string found = LowLevel::ClearStrayEntry(path, "the lock file");
    if (!found.empty())
        LowLevel::Log::Write("InstanceLock: %s", found.c_str());
    std::FILE* file = Platform::CreateFileExclusively(path);
    if (!file)
        return errno == EEXIST; // there already, or made by another start meanwhile: the lock decides
    // The content is never read: a file made but not filled (a full disk) still serves.
    std::fputs(name.c_str(), file);
    std::fclose(file);
    return true;
}

InstanceLockResult TakeInstanceLock(const std::string& name)
{
    if (!EnsureInstanceLockFile(name))
        return InstanceLockResult::Unusable;
    switch (s_lock.Take(ResolveInstanceLockPath(name), name))
    {
    case Platform::FileLockResult::Taken:
        return InstanceLockResult::Taken;
    case Platform::FileLockResult::HeldElsewhere:
        return InstanceLockResult::HeldElsewhere;
    case Platform::FileLockResult::Failed:
        break;
    }
    return InstanceLockResult::Unusable;
}

bool AcquireInstanceLock(const std::string& name)
{
    return TakeInstanceLock(name) == InstanceLockResult::Taken;
}

void ReleaseInstanceLock()
{
    s_lock.Release();
}
