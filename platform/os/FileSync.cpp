#include "platform/os/FileSync.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{

bool SyncFile(std::FILE* file)
{
    if (!file || std::fflush(file) != 0)
        return false;
    return fsync(fileno(file)) == 0;
}

bool SyncFolder(const char* path)
{
    if (!path || !*path)
        return false;
    const int folder = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    // Some file systems cannot sync a folder at all (EINVAL); their entries are as safe as they get.
    const bool synced = fsync(folder) == 0 || errno == EINVAL;
    close(folder);
    return synced;
}

std::FILE* CreateFileExclusively(const char* path)
{
    if (!path || !*path)
    {
        errno = ENOENT;
        return nullptr;
    }
    const int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    std::FILE* file = fdopen(descriptor, "w");
    if (!file)
    {
        const int error = errno;
        close(descriptor);
        unlink(path);
        errno = error;
    }
    return file;
}

bool EntryExists(const char* path, bool* isFolder)
{
    struct stat status;
    const bool exists = path && lstat(path, &status) == 0;
    if (isFolder)
        *isFolder = exists && S_ISDIR(status.st_mode);
    return exists;
}

} // namespace Platform
