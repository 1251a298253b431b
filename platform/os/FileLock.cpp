#include "platform/os/FileLock.h"

#include "platform/os/NoFollow.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Platform
{

namespace
{

// Opens the file at `path`, making it with `content` when missing; -1 with errno set on failure.
int OpenOrMake(const std::string& path, const std::string& content)
{
    // Not waiting keeps a FIFO at the name from blocking the open.
    const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int descriptor = open(path.c_str(), flags);
    if (descriptor < 0 && errno == ENOENT)
    {
        descriptor = open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
        const ssize_t written = descriptor >= 0 ? write(descriptor, content.data(), content.size()) : 0;
        if (descriptor >= 0 && written != static_cast<ssize_t>(content.size()))
        {
            const int error = written < 0 ? errno : ENOSPC;
            close(descriptor);
            unlink(path.c_str());
            errno = error;
            return -1;
        }
    }
    if (descriptor < 0)
        return -1;
    const int error = PlainFileError(descriptor);
    if (error == 0)
        return descriptor;
    close(descriptor);
    errno = error;
    return -1;
}

// Whether the name still names the file open on `descriptor`.
bool NamesTheOpenFile(const std::string& path, int descriptor)
{
    struct stat named;
    struct stat held;
    return lstat(path.c_str(), &named) == 0 && fstat(descriptor, &held) == 0 && named.st_dev == held.st_dev &&
           named.st_ino == held.st_ino;
}

} // namespace

FileLock::~FileLock()
{
    Release();
}

FileLockResult FileLock::Take(const std::string& path, const std::string& content)
{
    Release();
    if (path.empty())
    {
        errno = ENOENT;
        return FileLockResult::Failed;
    }
    // A file that lost its name between the open and the lock (a missing one made twice at once, say) guards
    // nothing: the lock is taken again on what the name holds now.
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        const int descriptor = OpenOrMake(path, content);
        if (descriptor < 0)
        {
            if (errno == EEXIST)
                continue; // made by another process between the two opens
            return FileLockResult::Failed;
        }
        if (flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        {
            const int error = errno;
            close(descriptor);
            errno = error;
            return error == EWOULDBLOCK ? FileLockResult::HeldElsewhere : FileLockResult::Failed;
        }
        if (NamesTheOpenFile(path, descriptor))
        {
            m_descriptor = descriptor;
            return FileLockResult::Taken;
        }
        close(descriptor);
    }
    errno = EAGAIN;
    return FileLockResult::Failed;
}

void FileLock::Release()
{
    if (m_descriptor < 0)
        return;
    // Closing the only open of the file gives the lock up.
    close(m_descriptor);
    m_descriptor = -1;
}

FolderLock::FolderLock(const std::string& path, std::chrono::milliseconds limit)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    m_descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_descriptor < 0)
        return;
    // Never waited for in the system, which would wait as long as the holder likes: the lock is asked for again after
    // short pauses, growing to a few hundredths of a second, until the limit has passed.
    constexpr std::chrono::milliseconds kLongestPause{32};
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::chrono::milliseconds pause{1};
    for (;;)
    {
        if (flock(m_descriptor, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
        {
            m_waitRanOut = true;
            break;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, kLongestPause);
    }
    close(m_descriptor);
    m_descriptor = -1;
}

FolderLock::~FolderLock()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

bool RemoveUnlessLocked(const std::string& path)
{
    // The lock is taken for the removal: an open of the file that takes it meanwhile finds it held and, once the
    // name is gone, that the name no longer names its file. One that cannot be opened here (a file not ours to
    // read) is one no lock of ours is held on.
    const int descriptor = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        const int error = errno;
        close(descriptor);
        errno = error == EWOULDBLOCK ? EBUSY : error;
        return false;
    }
    const bool removed = !path.empty() && unlink(path.c_str()) == 0;
    const int error = removed ? 0 : path.empty() ? ENOENT : errno;
    if (descriptor >= 0)
        close(descriptor);
    errno = error;
    return removed;
}

} // namespace Platform
