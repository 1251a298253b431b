/*
 * Builds Driver's type checks and path conversions on top of each driver's own Resolve and Load,
 * and lets the DriverManager pick a driver by mount-point kind.
 */
#include "resources/Driver.h"

#include "resources/Buffer.h"
#include "resources/StdLibDriver.h"
#include "resources/ZLibDriver.h"

namespace FileSystem
{

// Each thread has its own copy, so one thread's failure never overwrites another thread's code.
thread_local int32_t Driver::s_lastError = 0;

bool Driver::IsFile(const MountPointPtr& mountPoint, const Path& name)
{
    ObjectInfo info;
    if (!Resolve(mountPoint, name, info))
        return false;
    if (info.type == ObjectInfo::File)
        return true;
    // The object was found but is of the other kind, so the error is set here because Resolve
    // succeeded.
    SetError(NotAFile);
    return false;
}

bool Driver::IsFolder(const MountPointPtr& mountPoint, const Path& name)
{
    ObjectInfo info;
    if (!Resolve(mountPoint, name, info))
        return false;
    if (info.type == ObjectInfo::Folder)
        return true;
    SetError(NotAFolder);
    return false;
}

bool Driver::ResolveFile(const MountPointPtr& mountPoint, Path& name)
{
    ObjectInfo info;
    if (!Resolve(mountPoint, name, info))
        return false;
    if (info.type != ObjectInfo::File)
    {
        SetError(NotAFile);
        return false;
    }
    // Only a resolved file rewrites the name; on any failure the caller's path is left as given.
    name = info.relativePath;
    return true;
}

bool Driver::ResolveFolder(const MountPointPtr& mountPoint, Path& name)
{
    ObjectInfo info;
    if (!Resolve(mountPoint, name, info))
        return false;
    if (info.type != ObjectInfo::Folder)
    {
        SetError(NotAFolder);
        return false;
    }
    name = info.relativePath;
    return true;
}

// The resolved info is filled and then dropped; callers that need it use the four-argument
// overload.
bool Driver::Load(const MountPointPtr& mountPoint, const Path& name, BufferPtr& out)
{
    ObjectInfo info;
    return Load(mountPoint, name, out, info);
}

bool Driver::ResolvePath(const MountPointPtr& mountPoint, Path& name)
{
    ObjectInfo info;
    if (!Resolve(mountPoint, name, info))
        return false;
    name = info.relativePath;
    return true;
}

bool Driver::CompletePath(const MountPointPtr& mountPoint, Path& name)
{
    ObjectInfo info;
    if (!Resolve(mountPoint, name, info))
        return false;
    // Unlike ResolvePath, this hands back the full path, whatever the object's type.
    name = info.fullPath;
    return true;
}

void DriverManager::Initialize()
{
    m_packDriver = new ZLibDriver();
    m_folderDriver = new StdLibDriver();
}

DriverPtr DriverManager::GetDriver(const MountPointPtr& mountPoint) const
{
    // A null mount point has no driver, and neither has any kind other than Pack or Folder;
    // callers get an empty pointer.
    if (!mountPoint)
        return DriverPtr();
    switch (mountPoint->GetKind())
    {
    case MountPoint::Pack:
        return m_packDriver;
    case MountPoint::Folder:
        return m_folderDriver;
    default:
        return DriverPtr();
    }
}

} // namespace FileSystem
