#include "app/InstanceLock.h"

#include "core/DataPath.h"

#include <boost/filesystem.hpp>
#include <boost/interprocess/sync/file_lock.hpp>
#include <fstream>
#include <memory>

namespace
{
// Lives until process exit, when its destructor closes the handle.
boost::interprocess::file_lock s_lock;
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
    try
    {
        boost::system::error_code error;
        if (boost::filesystem::exists(path, error) && !error)
            return true;
        std::ofstream file(path, std::ios::binary);
        if (!file)
            return false;
        file << name;
        return static_cast<bool>(file);
    }
    catch (const std::exception&)
    {
        return false;
    }
}

InstanceLockResult TakeInstanceLock(const std::string& name)
{
    if (!EnsureInstanceLockFile(name))
        return InstanceLockResult::Unusable;
    const std::string path = ResolveInstanceLockPath(name);
    if (path.empty())
        return InstanceLockResult::Unusable;
    try
    {
        boost::interprocess::file_lock lock(path.c_str());
        s_lock.swap(lock);
        // try_lock answers false only for a lock held elsewhere; any other failure throws.
        return s_lock.try_lock() ? InstanceLockResult::Taken : InstanceLockResult::HeldElsewhere;
    }
    catch (const std::exception&)
    {
        return InstanceLockResult::Unusable;
    }
}

bool AcquireInstanceLock(const std::string& name)
{
    return TakeInstanceLock(name) == InstanceLockResult::Taken;
}

void ReleaseInstanceLock()
{
    try
    {
        s_lock.unlock();
    }
    catch (...)
    {
    }
}
