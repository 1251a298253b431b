#pragma once

#include <string>

namespace Platform
{

enum class FileLockResult
{
    Taken,
    HeldElsewhere,
    Failed
};

// An exclusive advisory lock on a plain file, held through this object's own open file until Release or
// destruction: no other open of the file, in this process or another, takes it meanwhile.
class FileLock
{
  public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// Gives up what this object held, then opens the plain file at `path` for reading and writing and tries to
    /// lock it, never waiting. A missing file is made, holding `content`. A symbolic link at the name is never
    /// followed (Failed with errno ELOOP), and nothing but a plain file is opened. Failed sets errno.
    FileLockResult Take(const std::string& path, const std::string& content);
    /// Unlocks and closes the file; harmless when nothing is held.
    void Release();

  private:
    int m_descriptor = -1;
};

// The exclusive lock of the folder holding a path, waited for and held while this object lives. Programs that clear the
// same name take turns through it, so that none removes what another has made there since it looked. Without it (the
// folder cannot be opened or locked) nothing is held and the caller goes on alone.
class FolderLock
{
  public:
    /// Locks the folder of `path` ("." for a bare name).
    explicit FolderLock(const std::string& path);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int m_descriptor = -1;
};

/// Removes the file at `path` (a symbolic link is not followed) unless an open of it holds a lock (FileLock's): then
/// it stays, false with errno EBUSY. False with errno set when it cannot be removed.
bool RemoveUnlessLocked(const std::string& path);

} // namespace Platform
