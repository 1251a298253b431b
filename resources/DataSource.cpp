/*
 * Keeps the mount points in mount order, plus a registry of the names they were mounted under, and
 * resolves names against them from the newest to the oldest. Mounting turns a path into a mount
 * point and appends it under the state's mutex. An absolute path is used as given; a relative one
 * is first looked up as a file or a folder in the existing mounts. Look-ups copy the list under
 * the mutex, then ask each mount point's driver without holding it, so a concurrent mount or
 * unmount affects only later look-ups.
 */
#include "resources/DataSource.h"
#include "core/TextCase.h"

#include "core/DataPath.h"
#include "core/Log.h"
#include "core/LowLevelLog.h"
#include "resources/Buffer.h"
#include "resources/Driver.h"
#include "resources/MountPoint.h"
#include "resources/ZipIndex.h"

#include <algorithm>
#include <mutex>

using FileSystem::AccessToken;
using FileSystem::AccessTokenPtr;
using FileSystem::BufferPtr;
using FileSystem::DriverManager;
using FileSystem::DriverPtr;
using FileSystem::MountPoint;
using FileSystem::MountPointPtr;
using FileSystem::ObjectInfo;
using FileSystem::Path;

namespace
{
const char* const kChannel = "core.fs.datasource";
} // namespace

// Mounts are kept oldest first and names in registration order; both are read and changed only
// under mutex.
struct DataSource::State
{
    struct Name
    {
        std::string name;
        MountPointPtr mountPoint;
    };

    mutable std::mutex mutex;
    std::vector<MountPointPtr> mounts;
    std::vector<Name> names;

    // Returns a copy, so callers iterate and call drivers after the lock is released; each copied
    // pointer keeps its own reference to its mount point.
    std::vector<MountPointPtr> Snapshot() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return mounts;
    }
};

DataSource::DataSource() : m_state(new State())
{
    // Made here, on the main thread, so loader threads never race to create them.
    DriverManager::Instance();
    FileSystem::ZLib::IndexManager::Instance();
}

DataSource::~DataSource() = default;

void DataSource::Init(const std::string& longName)
{
    const LowLevel::DataPath* dataPath = LowLevel::DataPath::Instance();
    std::string userFolder = dataPath->UserRootFolder + longName;
    Init(dataPath->WorkingFolder, userFolder);
}

void DataSource::Init(const std::string& workingFolder, const std::string& userFolder)
{
    // A folder that cannot be created is only logged; both folders are mounted either way.
    if (!FileSystem::IsFolder(userFolder) && !FileSystem::CreateFolders(userFolder))
        LowLevel::Log::Write("DataSource: Failed to create folder \"%s\"", userFolder.c_str());
    Mount(workingFolder);
    Mount(userFolder);
}

bool DataSource::Mount(const char* path)
{
    return path ? Mount(std::string(path)) : false;
}

bool DataSource::Mount(const std::string& path)
{
    return MountWithToken(path, AccessTokenPtr());
}

bool DataSource::MountPack(const char* path, const char* password)
{
    // A null or empty password falls back to a plain mount, which also turns a null path into
    // false.
    if (!password || !*password)
        return Mount(path);
    if (!path || !*path)
        return false;
    return MountWithToken(path, AccessTokenPtr(new AccessToken(password)));
}

bool DataSource::MountWithToken(const std::string& path, const AccessTokenPtr& token)
{
    if (path.empty())
        return false;
    MountPointPtr mountPoint(new MountPoint());
    // An absolute path is mounted without checking that anything exists there.
    if (FileSystem::IsAbsolute(path))
    {
        mountPoint->SetAccessToken(token);
        mountPoint->SetPath(path);
        Add(mountPoint, path);
        return true;
    }

    ObjectInfo fileInfo;
    ObjectInfo folderInfo;
    // Both look-ups run, so a name that is a file in one mount and a folder in another is caught
    // below.
    MountPointPtr file = ResolveFile(path, fileInfo);
    MountPointPtr folder = ResolveFolder(path, folderInfo);
    // A file inside a pack has no path of its own on disk, so it cannot be a container.
    if (file && file->GetKind() != MountPoint::Folder)
        file.reset();
    if (!file && !folder)
    {
        LogPrint(LOG_ERROR, kChannel, "Object not found \"%s\"", path.c_str());
        return false;
    }
    if (file && folder)
    {
        LogPrint(LOG_FATAL, kChannel, "Cannot determine object type \"%s\"", path.c_str());
        return false;
    }
    if (file)
    {
        // A token passed in wins; otherwise the new mount point takes the token of the mount point
        // where the name was found.
        mountPoint->SetAccessToken(token ? token : file->Token());
        mountPoint->SetPath(fileInfo.fullPath);
        // A pack found in a subfolder still begins at its own top: the folder it lies in is no part of
        // the names inside it.
    }
    else
    {
        mountPoint->SetAccessToken(token ? token : folder->Token());
        // A found folder is mounted as the container of the mount point it lies in, with the
        // folder's relative path as the inner path.
        mountPoint->SetPath(folder->ContainerPath());
        mountPoint->SetInnerPath(folderInfo.relativePath);
    }
    Add(mountPoint, path);
    return true;
}

void DataSource::Add(const MountPointPtr& mountPoint, const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Only the same pointer counts as already mounted; a repeat returns before the name registry
    // is touched.
    if (std::find(m_state->mounts.begin(), m_state->mounts.end(), mountPoint) != m_state->mounts.end())
        return;
    m_state->mounts.push_back(mountPoint);
    if (name.empty())
        return;
    // The first registration of a name wins, letter case ignored. A later mount point with an
    // equal name is still mounted but is not found by that name.
    for (const State::Name& entry : m_state->names)
        if (EqualsNoCase(entry.name, name))
            return;
    m_state->names.push_back({name, mountPoint});
}

bool DataSource::Unmount(const MountPointPtr& mountPoint)
{
    if (!mountPoint)
        return false;
    std::lock_guard<std::mutex> lock(m_state->mutex);
    auto& names = m_state->names;
    // Every name that points to the mount point is removed, not only the one it was added under.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const State::Name& entry) { return entry.mountPoint == mountPoint; }),
                names.end());
    auto& mounts = m_state->mounts;
    mounts.erase(std::remove(mounts.begin(), mounts.end(), mountPoint), mounts.end());
    // True for any non-null pointer, mounted or not.
    return true;
}

MountPointPtr DataSource::FindMountPoint(const std::string& name) const
{
    if (name.empty())
        return MountPointPtr();
    std::lock_guard<std::mutex> lock(m_state->mutex);
    for (const State::Name& entry : m_state->names)
        if (EqualsNoCase(entry.name, name))
            return entry.mountPoint;
    return MountPointPtr();
}

MountPointPtr DataSource::FindMountPointA(const char* name) const
{
    return name ? FindMountPoint(std::string(name)) : MountPointPtr();
}

MountPointPtr DataSource::Resolve(Path& name) const
{
    if (name.empty())
        return MountPointPtr();
    const std::vector<MountPointPtr> mounts = m_state->Snapshot();
    DriverManager* drivers = DriverManager::Instance();
    // Reverse order asks the newest mount first, so after Init the user folder shadows the working
    // folder.
    for (auto it = mounts.rbegin(); it != mounts.rend(); ++it)
    {
        DriverPtr driver = drivers->GetDriver(*it);
        if (!driver)
            continue;
        // Each driver gets a fresh copy, so a failed attempt cannot change the name that older
        // mounts see; only the winning rewrite reaches the caller.
        Path copy = name;
        if (driver->ResolveFile(*it, copy))
        {
            name = copy;
            return *it;
        }
    }
    return MountPointPtr();
}

MountPointPtr DataSource::Resolve(const char* name) const
{
    if (!name)
        return MountPointPtr();
    Path copy(name);
    return Resolve(copy);
}

MountPointPtr DataSource::ResolveAs(const Path& name, ObjectInfo& info, int32_t type) const
{
    if (name.empty())
        return MountPointPtr();
    const std::vector<MountPointPtr> mounts = m_state->Snapshot();
    DriverManager* drivers = DriverManager::Instance();
    for (auto it = mounts.rbegin(); it != mounts.rend(); ++it)
    {
        DriverPtr driver = drivers->GetDriver(*it);
        if (!driver)
            continue;
        driver->Resolve(*it, name, info);
        // An entry of the wrong type does not end the search. Example: a folder "x" in a newer
        // mount lets ResolveFile still find a file "x" in an older one.
        if (info.found && info.type == type)
            return *it;
    }
    return MountPointPtr();
}

MountPointPtr DataSource::ResolveFile(const Path& name, ObjectInfo& info) const
{
    return ResolveAs(name, info, ObjectInfo::File);
}

MountPointPtr DataSource::ResolveFolder(const Path& name, ObjectInfo& info) const
{
    return ResolveAs(name, info, ObjectInfo::Folder);
}

bool DataSource::LoadFile(const char* name, BufferPtr& out) const
{
    // Released first, so a false return never hands back an earlier buffer.
    out.reset();
    if (!name || !*name)
        return false;
    Path copy(name);
    MountPointPtr mountPoint = Resolve(copy);
    if (!mountPoint)
        return false;
    DriverPtr driver = DriverManager::Instance()->GetDriver(mountPoint);
    return driver && driver->Load(mountPoint, Path(name), out);
}

std::vector<MountPointPtr> DataSource::MountPoints() const
{
    // A copy, oldest first; later mounts and unmounts do not change it.
    return m_state->Snapshot();
}
