#pragma once

#include <cstdio>
#include <functional>
#include <string>

// The few file-system calls the core needs, kept here so no other module includes the OS headers.
namespace Platform
{

/// What stands at a path.
enum class PathKind
{
    Missing, ///< nothing there (a folder on the way missing, a link pointing nowhere)
    File,
    Folder,
    Link, ///< a symbolic link, answered only where links are not followed (GetEntryKind)
    Fifo,
    Socket,
    Device, ///< a character or block device node
    Unknown ///< the path could not be examined: a folder on the way that may not be searched, a loop of links, an
            ///< input/output error
};

/// The process's current folder, without a trailing '/'; empty when it cannot be read.
std::string GetCurrentFolder();
/// The full file name of the running program (from /proc/self/exe), cut to `maxLength` bytes; empty on failure.
std::string GetModulePath(size_t maxLength);
/// What `path` names, following symbolic links (never Link). For Unknown, `error`, when given, gets the system's
/// error number; it is 0 for every other answer.
PathKind GetPathKind(const std::string& path, int* error = nullptr);
/// What stands at `path` itself: a symbolic link, dangling or not, is Link and is not followed (ReadLinkTarget and
/// OpenPlainFile, platform/os/NoFollow.h, go with it).
PathKind GetEntryKind(const std::string& path, int* error = nullptr);
/// A seam for tests of paths that cannot be examined: while a hook is set, GetPathKind and GetEntryKind ask it first,
/// and a path it gives an error number for (EIO, ELOOP ...) is Unknown with that error, as the system's call would
/// answer; 0 lets the path be examined. Without a hook (always, outside tests) every path is. Main thread only.
using PathKindHook = std::function<int(const std::string& path)>;
/// Sets the hook (an empty one removes it).
void SetPathKindHook(PathKindHook hook);
/// The number of names the entry at `path` itself has (a symbolic link is not followed): 1 for a file of its own,
/// more for one with hard links elsewhere; 0 when nothing stands there or it cannot be examined.
unsigned GetLinkCount(const std::string& path);
/// Creates one folder level (the parent must exist); true when it was made.
bool CreateFolder(const std::string& path);
/// Creates the folder and every missing folder above it; true when the folder exists afterwards.
bool CreateFolders(const std::string& path);
/// Deletes a file; true when it was removed.
bool RemoveFile(const std::string& path);
/// Makes a new file at `path` and opens it for writing ("w"): exclusively, so that it fails (EEXIST) when anything
/// stands at the name, a symbolic link included, which is never followed. Null on failure, with errno set.
std::FILE* CreateFileExclusively(const std::string& path);

} // namespace Platform
