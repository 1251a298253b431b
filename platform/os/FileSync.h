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
} // namespace Platform
