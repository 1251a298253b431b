/*
 * Wraps the system's stat, lstat, mkdir, unlink, getcwd, readlink and open calls for the core.
 * GetPathKind and GetEntryKind share KindOf, which turns a stat result and errno into a PathKind.
 * Both first consult a process-wide test hook, held in a function-local static, which can inject
 * an error number as if the system call had failed.
 */
#include "platform/os/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

namespace Platform
{

namespace
{
// A missing entry, or a folder on the way that is a file, is nothing there; any other failure leaves it unknown.
PathKind KindOf(int result, const struct stat& status, int* error)
{
    if (error)
        *error = 0;
    if (result != 0)
    {
        // These two errors mean nothing stands at the path, so no error number is reported.
        if (errno == ENOENT || errno == ENOTDIR)
            return PathKind::Missing;
        // EIO stands in when a failure left errno at 0, so Unknown always carries a nonzero error.
        if (error)
            *error = errno != 0 ? errno : EIO;
        return PathKind::Unknown;
    }
    if (S_ISREG(status.st_mode))
        return PathKind::File;
    if (S_ISDIR(status.st_mode))
        return PathKind::Folder;
    if (S_ISLNK(status.st_mode))
        return PathKind::Link;
    if (S_ISFIFO(status.st_mode))
        return PathKind::Fifo;
    if (S_ISSOCK(status.st_mode))
        return PathKind::Socket;
    // Character and block devices are all that remain.
    return PathKind::Device;
}

PathKindHook& Hook()
{
    static PathKindHook s_hook;
    return s_hook;
}

// The hook's error for `path`, set as the system's call sets errno; 0 to examine the path.
int HookedError(const std::string& path)
{
    const PathKindHook& hook = Hook();
    const int error = hook ? hook(path) : 0;
    // Setting errno lets KindOf read the hook's error as the system's: a hook returning ELOOP
    // makes the path Unknown with error ELOOP.
    if (error != 0)
        errno = error;
    return error;
}
} // namespace

void SetPathKindHook(PathKindHook hook)
{
    Hook() = std::move(hook);
}

std::string GetCurrentFolder()
{
    std::vector<char> buffer(1024);
    for (;;)
    {
        if (getcwd(buffer.data(), buffer.size()))
            return std::string(buffer.data());
        // The buffer doubles from 1024 bytes, and a path needing more than 1 MiB gives an empty
        // answer.
        if (errno != ERANGE || buffer.size() >= (1u << 20))
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

std::string GetModulePath(size_t maxLength)
{
    std::vector<char> buffer(maxLength + 1);
    // readlink adds no terminator, and a result of exactly maxLength bytes may have been cut.
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), maxLength);
    if (length <= 0)
        return std::string();
    return std::string(buffer.data(), static_cast<size_t>(length));
}

PathKind GetPathKind(const std::string& path, int* error)
{
    struct stat status = {};
    // Presetting ENOENT makes an empty path, which skips the system call, come out as Missing.
    errno = ENOENT;
    return KindOf(path.empty() || HookedError(path) != 0 ? -1 : stat(path.c_str(), &status), status, error);
}

PathKind GetEntryKind(const std::string& path, int* error)
{
    struct stat status = {};
    errno = ENOENT;
    return KindOf(path.empty() || HookedError(path) != 0 ? -1 : lstat(path.c_str(), &status), status, error);
}

unsigned GetLinkCount(const std::string& path)
{
    struct stat status = {};
    if (path.empty() || lstat(path.c_str(), &status) != 0)
        return 0;
    return static_cast<unsigned>(status.st_nlink);
}

bool CreateFolder(const std::string& path)
{
    return !path.empty() && mkdir(path.c_str(), 0777) == 0;
}

bool CreateFolders(const std::string& path)
{
    if (path.empty())
        return false;
    // Each missing folder from the root down; one that exists already (or appears meanwhile) is fine.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1))
    {
        // Searching from index 1 skips a leading root slash: "/a/b" makes "/a" then "/a/b", and
        // "a//b" tries "a", "a/" (already there) and "a//b".
        const std::string prefix = path.substr(0, end);
        if (!prefix.empty() && mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
        if (end == std::string::npos)
            break;
    }
    // EEXIST also answers for a file at the name, so only this final check proves a folder stands
    // there.
    return GetPathKind(path) == PathKind::Folder;
}

bool RemoveFile(const std::string& path)
{
    return !path.empty() && unlink(path.c_str()) == 0;
}

std::FILE* CreateFileExclusively(const std::string& path)
{
    if (path.empty())
    {
        errno = ENOENT;
        return nullptr;
    }
    // O_EXCL with O_NOFOLLOW fails for any existing entry, a dangling symbolic link included.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    std::FILE* file = fdopen(descriptor, "w");
    if (!file)
    {
        const int error = errno;
        close(descriptor);
        // When the stream cannot be made, the new empty file is removed and fdopen's errno is
        // kept.
        unlink(path.c_str());
        errno = error;
    }
    return file;
}

} // namespace Platform
