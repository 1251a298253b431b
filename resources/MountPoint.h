#pragma once

#include "core/SmartBase.h"
#include "resources/FileSystem.h"
#include "resources/Fwd.h"
#include "resources/ZipIndexEntry.h"

#include <cstdint>
#include <string>
#include <utility>

namespace FileSystem
{

/// The password with which the entries of a pack are opened; shared by mount points made from one another.
class AccessToken : public SmartBase::Atomic
{
  public:
    explicit AccessToken(std::string text) : password(std::move(text)) {}
    std::string password;
};

/// One entry of the mount list: an operating-system folder or a zip pack, optionally entered below its top.
/// Counted atomically: loader threads hold mount points while the main thread unmounts them.
class MountPoint : public SmartBase::Atomic
{
  public:
    enum Kind : int32_t
    {
        Inaccessible = 0,
        Pack = 1,
        Folder = 2
    };

    /// Sets the container path and takes the kind from the operating system.
    void SetPath(const Path& path);
    void SetInnerPath(const Path& path);
    void SetAccessToken(const AccessTokenPtr& token);

    const Path& ContainerPath() const { return m_containerPath; }
    const Path& InnerPath() const { return m_innerPath; }
    const AccessTokenPtr& Token() const { return m_accessToken; }
    int32_t Revision() const { return m_revision; }
    int32_t GetKind() const { return m_kind; }
    /// The pack password, or "" when the mount point has none.
    std::string Password() const;

  private:
    Path m_containerPath;
    Path m_innerPath;
    AccessTokenPtr m_accessToken;
    int32_t m_revision = 0;
    int32_t m_kind = Inaccessible;
};

/// Where a name was found by a driver.
struct ObjectInfo
{
    enum Type : int32_t
    {
        Unknown = 0,
        File = 1,
        Folder = 2
    };

    Path requestedPath;
    bool found = false;
    int32_t type = Unknown;
    /// The name relative to the container: inner path joined with the normalised name.
    Path relativePath;
    /// For a folder the operating-system path, for a pack the same as the relative path.
    Path fullPath;
    /// The pack index entry; empty for folders.
    ZLib::IndexEntryPtr entry;

    void Clear();
};

} // namespace FileSystem
