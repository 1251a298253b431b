/*
 * Serves files from folder mount points through the standard library's file functions. Resolve
 * turns a name into the requested, relative and full paths of an ObjectInfo and tells whether the
 * object exists. Read loads a resolved file whole into a Buffer. Load does both steps, skipping
 * Resolve when the ObjectInfo already says found. Every entry point first sets the error to
 * NoError, so after any call the error tells that call's result.
 */
#include "resources/StdLibDriver.h"

#include "resources/Buffer.h"

namespace FileSystem
{

bool StdLibDriver::Resolve(const MountPointPtr& mountPoint, const Path& name, ObjectInfo& info)
{
    info.Clear();
    SetError(NoError);
    if (!mountPoint || mountPoint->GetKind() != MountPoint::Folder)
    {
        SetError(WrongMountPoint);
        return false;
    }
    if (name.empty())
    {
        SetError(EmptyPath);
        return false;
    }
    NormalisePath(name, info.requestedPath);
    // A name with a leading slash that names nothing on disk is taken relative to the mount point, as
    // content written for a system with drive letters means it.
    if (IsAbsolute(info.requestedPath) && Exists(info.requestedPath))
    {
        info.relativePath = info.requestedPath;
        info.fullPath = info.requestedPath;
    }
    else
    {
        NormalisePath(JoinPath(mountPoint->InnerPath(), info.requestedPath), info.relativePath);
        const Path root = JoinPath(mountPoint->ContainerPath(), mountPoint->InnerPath());
        NormalisePath(JoinPath(root, info.requestedPath), info.fullPath);
        if (!Exists(info.fullPath))
        {
            // Take the spelling found on disk, so later joins with the relative path hit the same object.
            const Path onDisk = FindCaseInsensitive(root, info.requestedPath);
            if (!onDisk.empty())
            {
                info.fullPath = onDisk;
                // std::min keeps substr in range if the found path is shorter than the root.
                const Path tail = onDisk.substr(std::min(onDisk.size(), root.size()));
                NormalisePath(JoinPath(mountPoint->InnerPath(), tail), info.relativePath);
                // The tail keeps the slash that followed the root. It is dropped from the relative
                // path when the request did not start with one.
                if (!info.relativePath.empty() && info.relativePath.front() == '/' && info.requestedPath.front() != '/')
                    info.relativePath.erase(0, 1);
            }
        }
    }
    if (Exists(info.fullPath))
    {
        info.found = true;
        // A path that exists but is neither a file nor a folder is reported as Unknown.
        info.type = FileSystem::IsFile(info.fullPath)     ? ObjectInfo::File
                    : FileSystem::IsFolder(info.fullPath) ? ObjectInfo::Folder
                                                          : ObjectInfo::Unknown;
    }
    else
        SetError(NotFound);
    return info.found;
}

bool StdLibDriver::Read(const MountPointPtr& mountPoint, BufferPtr& out, const ObjectInfo& info)
{
    out.reset();
    SetError(NoError);
    if (!mountPoint || mountPoint->GetKind() != MountPoint::Folder)
    {
        SetError(WrongMountPoint);
        return false;
    }
    if (info.fullPath.empty())
    {
        SetError(EmptyPath);
        return false;
    }
    if (!info.found)
    {
        SetError(NotFound);
        return false;
    }
    BufferPtr buffer(new Buffer());
    // The UINT32_MAX limit matches the 32-bit size passed to Allocate. A failed allocation returns
    // null to ReadWholeFile.
    const ReadResult result = ReadWholeFile(info.fullPath, UINT32_MAX, [&buffer](uint64_t size) -> uint8_t* {
        return buffer->Allocate(static_cast<uint32_t>(size)) ? buffer->Data() : nullptr;
    });
    switch (result)
    {
    case ReadResult::Ok:
        break;
    case ReadResult::CannotOpen:
        SetError(CannotOpen);
        return false;
    case ReadResult::OutOfMemory:
        SetError(OutOfMemory);
        return false;
    case ReadResult::ReadError:
        SetError(ReadError);
        return false;
    }
    // out is set only on success, so every failure leaves it null.
    out = buffer;
    return true;
}

bool StdLibDriver::Load(const MountPointPtr& mountPoint, const Path& name, BufferPtr& out, ObjectInfo& info)
{
    out.reset();
    SetError(NoError);
    if (!mountPoint || mountPoint->GetKind() != MountPoint::Folder)
    {
        SetError(WrongMountPoint);
        return false;
    }
    if (name.empty())
    {
        SetError(EmptyPath);
        return false;
    }
    // An ObjectInfo already marked found is read without resolving again, so a caller reusing one
    // must pass an info that belongs to this name or was cleared.
    if (info.found || Resolve(mountPoint, name, info))
        return Read(mountPoint, out, info);
    return false;
}

} // namespace FileSystem
