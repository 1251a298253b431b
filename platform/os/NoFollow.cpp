#include "platform/os/NoFollow.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Platform
{

std::string ReadLinkTarget(const std::string& path)
{
    if (path.empty())
        return std::string();
    for (std::vector<char> buffer(256); buffer.size() <= (1u << 16); buffer.resize(buffer.size() * 4))
    {
        const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return std::string();
        // A target that fills the buffer may have been cut: read again with more room.
        if (static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
    }
    return std::string();
}

std::FILE* OpenPlainFile(const std::string& path, const char* mode)
{
    if (path.empty() || !mode)
    {
        errno = ENOENT;
        return nullptr;
    }
    const bool update = std::strchr(mode, '+') != nullptr;
    // Not waiting keeps a FIFO at the name from blocking the open; the stream waits again below.
    int flags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    bool truncate = false;
    switch (mode[0])
    {
    case 'r':
        flags |= update ? O_RDWR : O_RDONLY;
        break;
    case 'w':
        flags |= (update ? O_RDWR : O_WRONLY) | O_CREAT;
        truncate = true;
        break;
    case 'a':
        flags |= (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        break;
    default:
        errno = EINVAL;
        return nullptr;
    }
    const int descriptor = open(path.c_str(), flags, 0666);
    if (descriptor < 0)
        return nullptr;

    // The file is emptied only once it is known to be a plain one.
    int error = PlainFileError(descriptor);
    if (error == 0 && (fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0 ||
                       (truncate && ftruncate(descriptor, 0) != 0)))
        error = errno;
    std::FILE* file = error ? nullptr : fdopen(descriptor, mode);
    if (!file)
    {
        error = error ? error : errno;
        close(descriptor);
        errno = error;
    }
    return file;
}

int PlainFileError(int descriptor)
{
    struct stat status;
    if (fstat(descriptor, &status) != 0)
        return errno;
    if (S_ISREG(status.st_mode))
        return 0;
    return S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
}

} // namespace Platform
