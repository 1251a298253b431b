#pragma once

#include "core/Singleton.h"
#include "resources/FileSystem.h"
#include "resources/Fwd.h"

#include <memory>
#include <string>
#include <vector>

namespace FileSystem
{
/// The abstract virtual file system.
class DataSource
{
  public:
    virtual ~DataSource() = default;
};
} // namespace FileSystem

/// The one virtual file system: mount points asked from the newest to the oldest. The main thread mounts
/// and unmounts while loader threads resolve and read, so the mount list and the name registry are guarded;
/// every look-up works on a snapshot of the list and holds its own references.
class DataSource : public FileSystem::DataSource, public Singleton<DataSource, SingletonBehavior::DoNotSelfDestroy>
{
  public:
    DataSource();
    ~DataSource() override;

    /// Mounts the data path's working folder, then the folder `longName` in the user root (created when
    /// missing), which is therefore asked first.
    void Init(const std::string& longName);
    /// The same with both folders given.
    void Init(const std::string& workingFolder, const std::string& userFolder);

    /// Mounts a folder or a pack: an absolute path as it is, a relative one where the mount points find it.
    bool Mount(const std::string& path);
    bool Mount(const char* path);
    /// Mounts a pack whose entries are opened with `password` (a plain mount when it is null or empty).
    bool MountPack(const char* path, const char* password);
    /// Removes the mount point and every name registered for it.
    bool Unmount(const FileSystem::MountPointPtr& mountPoint);

    /// The mount point first registered under `name` (letter case ignored), or none.
    FileSystem::MountPointPtr FindMountPoint(const std::string& name) const;
    FileSystem::MountPointPtr FindMountPointA(const char* name) const;

    /// The newest mount point holding `name` as a file; `name` becomes its relative path there.
    FileSystem::MountPointPtr Resolve(FileSystem::Path& name) const;
    FileSystem::MountPointPtr Resolve(const char* name) const;
    FileSystem::MountPointPtr ResolveFile(const FileSystem::Path& name, FileSystem::ObjectInfo& info) const;
    FileSystem::MountPointPtr ResolveFolder(const FileSystem::Path& name, FileSystem::ObjectInfo& info) const;

    /// Reads a whole file; `out` is released first and stays empty on failure.
    bool LoadFile(const char* name, FileSystem::BufferPtr& out) const;

    /// The mount points, oldest first.
    std::vector<FileSystem::MountPointPtr> MountPoints() const;

  private:
    struct State;

    bool MountWithToken(const std::string& path, const FileSystem::AccessTokenPtr& token);
    void Add(const FileSystem::MountPointPtr& mountPoint, const std::string& name);
    FileSystem::MountPointPtr ResolveAs(const FileSystem::Path& name, FileSystem::ObjectInfo& info,
                                        int32_t type) const;

    std::unique_ptr<State> m_state;
};
