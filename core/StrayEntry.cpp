#include "core/StrayEntry.h"

#include "platform/os/FileSystem.h"
#include "platform/os/NoFollow.h"

#include <cerrno>
#include <cstring>

namespace LowLevel
{

std::string ClearStrayEntry(const std::string& path, const char* role)
{
    const std::string named = std::string(role) + " \"" + path + "\"";
    std::string what;
    switch (Platform::GetEntryKind(path))
    {
    case Platform::PathKind::Missing:
    case Platform::PathKind::File:
    case Platform::PathKind::Unknown: // left to the open, which fails with the system's reason
        return std::string();
    case Platform::PathKind::Folder:
        return named + " cannot be made: a folder stands at its name";
    case Platform::PathKind::Link:
        what = "a symbolic link to \"" + Platform::ReadLinkTarget(path) + "\"";
        break;
    case Platform::PathKind::Fifo:
        what = "a FIFO";
        break;
    case Platform::PathKind::Socket:
        what = "a socket";
        break;
    case Platform::PathKind::Device:
        what = "a device node";
        break;
    }
    if (!Platform::RemoveFile(path) && errno != ENOENT)
        return named + " is " + what + ", which cannot be removed (" + std::strerror(errno) +
               "); it is not written through";
    return named + " was " + what + ": it was removed, not written through, and the file made afresh";
}

} // namespace LowLevel
