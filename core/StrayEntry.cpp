#include "core/StrayEntry.h"

#include "platform/os/FileLock.h"
#include "platform/os/FileSystem.h"
#include "platform/os/NoFollow.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace LowLevel
{

namespace
{

void (*s_hook)(const std::string& path, StrayEntryMoment moment) = nullptr;
std::chrono::milliseconds s_turnLimit = kFolderTurnLimit;
// The time this process has waited for folders' turns: what is left of the limit is all a later name waits.
std::chrono::steady_clock::duration s_turnWaited{};

// What stands at `path` when it is no file of ours to write there; empty for nothing, a plain file of one name, a
// folder or what cannot be examined. `kind` gets what the look found.
std::string DescribeStray(const std::string& path, Platform::PathKind& kind)
{
    kind = Platform::GetEntryKind(path);
    switch (kind)
    {
    case Platform::PathKind::Missing:
    case Platform::PathKind::Folder:
    case Platform::PathKind::Unknown: // left to the open, which fails with the system's reason
        return std::string();
    case Platform::PathKind::File: {
        // Another name of the file may lie outside the user folder: writing it would write there.
        const unsigned links = Platform::GetLinkCount(path);
        return links > 1 ? "a hard link (one of " + std::to_string(links) + " names of a file)" : std::string();
    }
    case Platform::PathKind::Link:
        return "a symbolic link to \"" + Platform::ReadLinkTarget(path) + "\"";
    case Platform::PathKind::Fifo:
        return "a FIFO";
    case Platform::PathKind::Socket:
        return "a socket";
    case Platform::PathKind::Device:
        return "a device node";
    }
    return std::string();
}

// "3" for three seconds, "0.1" for a tenth.
std::string Seconds(std::chrono::milliseconds span)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(span.count()) / 1000.0);
    return text;
}

} // namespace

void SetStrayEntryHook(void (*hook)(const std::string& path, StrayEntryMoment moment))
{
    s_hook = hook;
}

void SetFolderTurnLimit(std::chrono::milliseconds limit)
{
    s_turnLimit = limit;
    s_turnWaited = {};
}

std::string ClearStrayEntry(const std::string& path, const char* role, bool* standing)
{
    bool ignored = false;
    bool& left = standing ? *standing : ignored;
    left = false;
    const std::string named = std::string(role) + " \"" + path + "\"";
    Platform::PathKind kind = Platform::PathKind::Missing;
    if (DescribeStray(path, kind).empty())
    {
        left = kind == Platform::PathKind::Folder;
        return left ? named + " cannot be made: a folder stands at its name" : std::string();
    }
    if (s_hook)
        s_hook(path, StrayEntryMoment::Found);

    // Another start may be clearing the same name and have made its own file there since the look above; removed by
    // name, that file would leave two starts each holding a file of its own. So the look is taken again and the
    // removal done in turn with the others, under the folder's lock.
    const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(s_turnLimit - s_turnWaited);
    const auto asked = std::chrono::steady_clock::now();
    Platform::FolderLock turn(path, std::max(remaining, std::chrono::milliseconds(0)));
    s_turnWaited += std::chrono::steady_clock::now() - asked;
    const std::string what = DescribeStray(path, kind);
    if (what.empty())
        return std::string();
    // Out of turn, another start may put its own file there between this look and a removal: it is left as it is.
    left = turn.WaitRanOut();
    if (left)
        return named + " is " + what + ", which was not removed: the folder's turn could not be had in " +
               Seconds(s_turnLimit) + " s (another program holds its lock); it is not written through";
    if (s_hook)
        s_hook(path, StrayEntryMoment::Removing);
    // A file of several names is removed only while no lock is held on it: it may be a running game's lock file.
    const bool removed =
        kind == Platform::PathKind::File ? Platform::RemoveUnlessLocked(path) : Platform::RemoveFile(path);
    left = !removed && errno != ENOENT;
    if (left)
        return named + " is " + what + ", which cannot be removed (" + std::strerror(errno) +
               "); it is not written through";
    return named + " was " + what + ": it was removed, not written through, and the file made afresh";
}

} // namespace LowLevel
