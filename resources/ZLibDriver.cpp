/*
 * Serves reads of entries inside zip packs for pack mount points. Resolve turns a request into the
 * pack-wide entry name and looks it up in the pack's shared index. Read reopens the pack, jumps to
 * the indexed entry and decodes it whole. Load chains the two. Each call first clears its outputs
 * and the error, checks the mount point kind and builds the pack's index if none exists yet, so
 * callers need no set-up order.
 */
#include "resources/ZLibDriver.h"

#include "resources/Buffer.h"
#include "resources/ZipEntryReader.h"
#include "resources/ZipIndex.h"

#include <minizip/unzip.h>

namespace FileSystem
{

namespace
{
// True only for a non-null mount point whose kind is Pack, so a null pointer fails as a wrong
// mount point.
bool IsPackMountPoint(const MountPointPtr& mountPoint)
{
    return mountPoint && mountPoint->GetKind() == MountPoint::Pack;
}
} // namespace

bool ZLibDriver::Resolve(const MountPointPtr& mountPoint, const Path& name, ObjectInfo& info)
{
    info.Clear();
    SetError(NoError);
    if (!IsPackMountPoint(mountPoint))
    {
        SetError(WrongMountPoint);
        return false;
    }
    if (name.empty())
    {
        SetError(EmptyPath);
        return false;
    }
    // Built before the lookup below so FindEntry has an index to search; later calls for the same
    // pack return at once.
    ZLib::BuildIndex(mountPoint->ContainerPath());
    if (IsAbsolute(name))
    {
        SetError(EmptyPath);
        return false;
    }
    NormalisePath(name, info.requestedPath);
    Path key;
    // The index key is the mount point's inner path joined to the normalised request. For example,
    // inner "data" and request "tex/a.png" give "data/tex/a.png", which must match the pack's
    // spelling exactly.
    NormalisePath(JoinPath(mountPoint->InnerPath(), info.requestedPath), key);
    info.relativePath = key;
    info.fullPath = key;
    ZLib::IndexEntryPtr entry = ZLib::FindEntry(mountPoint->ContainerPath(), key);
    if (!entry)
    {
        SetError(NotFound);
        return false;
    }
    info.entry = entry;
    info.found = true;
    // A type outside the Unknown..Folder range leaves info.type as Clear() set it, while the
    // lookup still counts as found.
    if (entry->type >= ObjectInfo::Unknown && entry->type <= ObjectInfo::Folder)
        info.type = entry->type;
    return true;
}

bool ZLibDriver::Read(const MountPointPtr& mountPoint, BufferPtr& out, const ObjectInfo& info)
{
    out.reset();
    SetError(NoError);
    if (!IsPackMountPoint(mountPoint))
    {
        SetError(WrongMountPoint);
        return false;
    }
    if (info.fullPath.empty())
    {
        SetError(EmptyPath);
        return false;
    }
    const Path& pack = mountPoint->ContainerPath();
    ZLib::BuildIndex(pack);
    if (!info.found || !info.entry)
    {
        SetError(NotFound);
        return false;
    }
    if (info.type != ObjectInfo::File)
    {
        SetError(NotAFile);
        return false;
    }
    const int64_t packSize = FileSize(pack);
    // A negative size means the pack cannot be sized, so it is not opened at all; the size later
    // bounds the entry's claimed compressed size.
    unzFile zip = packSize < 0 ? nullptr : unzOpen64(pack.c_str());
    if (!zip)
    {
        SetError(CannotOpen);
        return false;
    }
    // The position saved in the index lets minizip jump straight to the entry instead of scanning
    // the central directory.
    unz_file_pos position{info.entry->directoryPosition, info.entry->fileNumber};
    if (unzGoToFilePos(zip, &position) != UNZ_OK)
    {
        unzClose(zip);
        SetError(CannotOpen);
        return false;
    }
    BufferPtr buffer(new Buffer());
    const auto result = ZipEntryReader::Read(zip, mountPoint->Password(), static_cast<uint64_t>(packSize),
                                             [&buffer](uint32_t size) -> uint8_t* {
                                                 return buffer->Allocate(size) ? buffer->Data() : nullptr;
                                             });
    unzClose(zip);
    switch (result)
    {
    case ZipEntryReader::Result::Ok:
        break;
    case ZipEntryReader::Result::CannotOpen:
        SetError(CannotOpen);
        return false;
    case ZipEntryReader::Result::Corrupt:
        SetError(ReadError);
        return false;
    case ZipEntryReader::Result::OutOfMemory:
        SetError(OutOfMemory);
        return false;
    }
    // An empty entry reads nothing, which counts as a short read.
    if (buffer->Size() == 0)
    {
        SetError(ReadError);
        return false;
    }
    out = buffer;
    return true;
}

bool ZLibDriver::Load(const MountPointPtr& mountPoint, const Path& name, BufferPtr& out, ObjectInfo& info)
{
    out.reset();
    SetError(NoError);
    if (!IsPackMountPoint(mountPoint))
    {
        SetError(WrongMountPoint);
        return false;
    }
    if (name.empty())
    {
        SetError(EmptyPath);
        return false;
    }
    ZLib::BuildIndex(mountPoint->ContainerPath());
    // An info the caller already resolved is reused as is; otherwise Resolve fills it, and a
    // Resolve failure leaves Resolve's error in place.
    if (info.found || Resolve(mountPoint, name, info))
        return Read(mountPoint, out, info);
    return false;
}

} // namespace FileSystem
