#include "platform/os/FileSync.h"

#include <unistd.h>

namespace Platform
{

bool SyncFile(std::FILE* file)
{
    if (!file || std::fflush(file) != 0)
        return false;
    return fsync(fileno(file)) == 0;
}

} // namespace Platform
