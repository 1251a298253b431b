#pragma once

#include <chrono>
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

// The exclusive lock of the folder holding a path, held while this object lives. Programs that clear the same name take
// turns through it, so that none removes what another has made there since it looked. It is waited for a limited time
// only: any program may hold it for as long as it likes. Without it (the folder cannot be opened or locked, or another
// open of it held the lock for the whole wait) nothing is held; Held and WaitRanOut tell which.
class FolderLock
{
  public:
    /// Locks the folder of `path` ("." for a bare name), waiting up to `limit` while another open of it holds the lock.
    FolderLock(const std::string& path, std::chrono::milliseconds limit);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// True while this object holds the folder's lock.
    bool Held() const
    {
        return m_descriptor >= 0;
    }
    /// True when the lock was held elsewhere for the whole wait; false when taken, or when the folder could not be
    /// opened or locked at all.
    bool WaitRanOut() const
    {
        return m_waitRanOut;
    }

  private:
    int m_descriptor = -1;
    bool m_waitRanOut = false;
};

/// Removes the file at `path` (a symbolic link is not followed) unless an open of it holds a lock (FileLock's): then
/// it stays, false with errno EBUSY. False with errno set when it cannot be removed.
bool RemoveUnlessLocked(const std::string& path);

} // namespace Platform
