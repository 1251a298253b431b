#include "platform/os/FileSync.h"

#include <cerrno>
#include <fcntl.h>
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

} // namespace Platform
