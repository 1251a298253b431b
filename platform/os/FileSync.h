#pragma once

#include <cstdio>

namespace Platform
{
/// Flushes the C stream and asks the system to put its data on disk; true when both succeeded.
bool SyncFile(std::FILE* file);
/// Asks the system to put the folder's entries on disk, so that a file renamed into it stays renamed after a
/// power loss; true when that succeeded or the file system has nothing to sync for folders. False for a path
/// that is not a folder or cannot be opened.
bool SyncFolder(const char* path);
/// Makes a new file at `path` and opens it for writing ("w"): exclusively, so that it fails (EEXIST) when anything
/// stands at the name, a symbolic link included, which is never followed. Null on failure, with errno set.
std::FILE* CreateFileExclusively(const char* path);
/// Whether anything stands at `path` itself: a symbolic link counts (dangling or not) and is not followed.
/// `isFolder`, when given, tells whether it is a folder (a link to one is not).
bool EntryExists(const char* path, bool* isFolder = nullptr);
} // namespace Platform
