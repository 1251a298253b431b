#pragma once

#include "core/Singleton.h"
#include "core/SmartBase.h"
#include "resources/Fwd.h"
#include "resources/MountPoint.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace FileSystem
{

/// Resolves names inside one kind of mount point and reads files whole. Drivers are shared by every
/// thread; `LastError` is kept per thread, so it describes the calling thread's last operation.
class Driver : public SmartBase::Atomic
{
  public:
    enum Error : int32_t
    {
        NoError = 0,
        WrongMountPoint = 1,
        EmptyPath = 2,
        NotFound = 3,
        NotAFile = 4,
        NotAFolder = 5,
        CannotOpen = 6,
        ReadError = 7,
        OutOfMemory = 8
    };

    virtual std::string GetName() const = 0;
    /// Fills `info` for `name` inside the mount point; true when found.
    virtual bool Resolve(const MountPointPtr& mountPoint, const Path& name, ObjectInfo& info) = 0;
    virtual bool IsFile(const MountPointPtr& mountPoint, const Path& name);
    virtual bool IsFolder(const MountPointPtr& mountPoint, const Path& name);
    /// On success `name` becomes the relative path of the file.
    virtual bool ResolveFile(const MountPointPtr& mountPoint, Path& name);
    virtual bool ResolveFolder(const MountPointPtr& mountPoint, Path& name);
    /// Reads the resolved object into a new buffer; `out` is released first and stays empty on failure.
    virtual bool Read(const MountPointPtr& mountPoint, BufferPtr& out, const ObjectInfo& info) = 0;
    virtual bool Load(const MountPointPtr& mountPoint, const Path& name, BufferPtr& out, ObjectInfo& info) = 0;
    virtual bool Load(const MountPointPtr& mountPoint, const Path& name, BufferPtr& out);
    /// On success `name` becomes the relative path (any type).
    virtual bool ResolvePath(const MountPointPtr& mountPoint, Path& name);
    /// On success `name` becomes the full path (any type).
    virtual bool CompletePath(const MountPointPtr& mountPoint, Path& name);

    /// The code of the calling thread's last resolve, read or load.
    int32_t LastError() const { return s_lastError; }

  protected:
    static void SetError(int32_t code) { s_lastError = code; }

  private:
    static thread_local int32_t s_lastError;
};

/// Owns one driver of each kind for the whole run.
class DriverManager : public Singleton<DriverManager, SingletonBehavior::SelfDestroy>
{
  public:
    void Initialize() override;
    /// The pack driver for kind 1, the folder driver for kind 2, none otherwise.
    DriverPtr GetDriver(const MountPointPtr& mountPoint) const;

  private:
    DriverPtr m_packDriver;
    DriverPtr m_folderDriver;
};

} // namespace FileSystem
