#include "platform/os/FileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace Platform
{

std::string GetCurrentFolder()
{
    std::vector<char> buffer(1024);
    for (;;)
    {
        if (getcwd(buffer.data(), buffer.size()))
            return std::string(buffer.data());
        if (errno != ERANGE || buffer.size() >= (1u << 20))
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

std::string GetModulePath(size_t maxLength)
{
    std::vector<char> buffer(maxLength + 1);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), maxLength);
    if (length <= 0)
        return std::string();
    return std::string(buffer.data(), static_cast<size_t>(length));
}

PathKind GetPathKind(const std::string& path)
{
    struct stat status;
    if (path.empty() || stat(path.c_str(), &status) != 0)
        return PathKind::Missing;
    if (S_ISREG(status.st_mode))
        return PathKind::File;
    if (S_ISDIR(status.st_mode))
        return PathKind::Folder;
    return PathKind::Other;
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
        const std::string prefix = path.substr(0, end);
        if (!prefix.empty() && mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
        if (end == std::string::npos)
            break;
    }
    return GetPathKind(path) == PathKind::Folder;
}

bool RemoveFile(const std::string& path)
{
    return !path.empty() && unlink(path.c_str()) == 0;
}

} // namespace Platform
