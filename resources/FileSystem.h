#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Paths of the virtual file system. On this platform a path is narrow text in the file system's own
// encoding (UTF-8), always written with forward slashes.
namespace FileSystem
{
using Path = std::string;

/// Backslashes become '/', runs of '/' and of '.' shrink to one, at most 1024 characters; case is kept.
void NormalisePath(const Path& source, Path& target);
void NormalisePath(Path& path);

/// `a` and `b` joined with one '/' between them (none added when either side already has one).
Path JoinPath(const Path& a, const Path& b);

/// True when the path starts at the root of the file system.
bool IsAbsolute(const Path& path);
/// The folder part of a path ("" for a name without a folder).
Path ParentPath(const Path& path);

// Queries of the operating system's file system; none of them throws, errors give the failure value. What stands at
// a path is told in one place, Platform::GetPathKind (platform/os/FileSystem.h), and only passed on here.
bool Exists(const Path& path);
bool IsFile(const Path& path);
bool IsFolder(const Path& path);
/// Creates one folder where nothing stands (its parent must be there); true when it was created. Else `error`, when
/// given, gets the system's error number: EEXIST when something stood at the name.
bool CreateFolder(const Path& path, int* error = nullptr);
/// Creates a folder and its missing parents; true when something was created.
bool CreateFolders(const Path& path);
/// Size in bytes, or -1 on any error.
int64_t FileSize(const Path& path);
/// When the file was last written, as a count that grows with time; false when it cannot be examined.
bool LastWriteTime(const Path& path, int64_t& time);

/// What a path names, as Platform::GetPathKind tells it (links followed), for the modules above.
enum class EntryKind
{
    Missing, ///< nothing there (a folder on the way missing, a link pointing nowhere)
    File,
    Folder,
    Link,   ///< a symbolic link, dangling or not: answered only by ExamineEntry, which does not follow links
    Other,  ///< something else: a device, a pipe, a socket
    Unknown ///< the path could not be examined (a folder on the way that may not be searched, an I/O error)
};
/// What `path` names (following links); for Unknown, `error` gets the system's error number.
EntryKind Examine(const Path& path, int* error = nullptr);
/// What stands at `path` itself: a symbolic link there is Link, not followed (Platform::GetEntryKind); for Unknown,
/// `error` gets the system's error number.
EntryKind ExamineEntry(const Path& path, int* error = nullptr);
/// Makes a file of our own at `path` and opens it for writing: whatever file stands at the name (a symbolic link
/// too, which is not followed) is removed first, a remove step of the file-step seam, and the file is made afresh
/// and exclusively, so that nothing already there is ever written through. Null on failure, with errno set (EISDIR
/// for a folder at the name, which stays).
std::FILE* CreateFileAfresh(const Path& path);

enum class ReadResult
{
    Ok,
    CannotOpen, ///< no size, larger than `maxSize`, or not opened
    OutOfMemory,
    ReadError
};
/// Reads a file whole into the `size` bytes `allocate` gives (null when the memory cannot be had). A read of the
/// file-read seam; on failure `error`, when given, gets the system's error number (EFBIG for a file larger than
/// `maxSize`, ENOMEM when the memory cannot be had).
ReadResult ReadWholeFile(const Path& path, uint64_t maxSize, const std::function<uint8_t*(uint64_t size)>& allocate,
                         int* error = nullptr);
/// Removes a file or a folder tree; true when no error was reported.
bool RemoveAll(const Path& path);
/// Renames a file (or a folder), replacing a file `to` names; true when it was renamed. A step of the file-step seam.
bool RenameFile(const Path& from, const Path& to);
/// Removes one file; true when it was removed. A step of the file-step seam.
bool RemoveFile(const Path& path);
/// Puts the folder's entries on disk, so that what was renamed into it stays so after a power loss; true when that
/// succeeded. A step of the file-step seam.
bool SyncFolder(const Path& folder);
/// The names of the entries of a folder (not "." or ".."), in no particular order; empty when it cannot be read, and
/// then `error`, when given, gets the system's error number (0 when it was read). A read of the file-read seam.
std::vector<std::string> ListFolder(const Path& folder, int* error = nullptr);
Path CurrentPath();

/// Finds `relative` below the existing folder `base`, matching each component that is not spelled
/// exactly without regard to ASCII case. Answers the path as it is spelled on disk, or "" when absent.
Path FindCaseInsensitive(const Path& base, const Path& relative);
} // namespace FileSystem
