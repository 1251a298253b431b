#pragma once

#include "core/SmartBase.h"
#include "resources/Fwd.h"
#include "resources/MountPoint.h"

#include <string>

/// One file of the virtual file system on its way into memory: resolved, read whole into a buffer, then
/// turned into something usable by a subclass. Loaded on one thread at a time (a loader thread or the
/// caller's) and then handed on; counted atomically.
class CFileObject : public SmartBase::Atomic
{
  public:
    explicit CFileObject(const char* name);
    explicit CFileObject(const std::string& name);
    ~CFileObject() override;

    /// Resolves the name, reads the file and processes it; synchronous. False leaves the object unloaded.
    bool Load();
    /// Drops the product, the bytes and the resolution.
    void Unload();

    /// True when a buffer with at least one byte is held.
    virtual bool Process();
    /// Releases what processing made.
    virtual void ReleaseProduct() {}
    virtual void Reset() {}

    const FileSystem::Path& GetName() const { return m_name; }
    const FileSystem::ObjectInfo& GetInfo() const { return m_info; }
    const FileSystem::BufferPtr& GetBuffer() const { return m_buffer; }
    const FileSystem::MountPointPtr& GetMountPoint() const { return m_mountPoint; }
    bool IsLoaded() const { return m_loaded; }

  protected:
    bool HasBytes() const;

  private:
    FileSystem::Path m_name;
    FileSystem::ObjectInfo m_info;
    FileSystem::BufferPtr m_buffer;
    FileSystem::MountPointPtr m_mountPoint;
    bool m_loaded = false;
};

/// A file kept as raw bytes.
class CDataFileObject : public CFileObject
{
  public:
    using CFileObject::CFileObject;
};
