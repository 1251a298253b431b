#pragma once

#include <string>

// The few file-system calls the core needs, kept here so no other module includes the OS headers.
namespace Platform
{

enum class PathKind
{
    Missing,
    File,
    Folder,
    Other
};

/// The process's current folder, without a trailing '/'; empty when it cannot be read.
std::string GetCurrentFolder();
/// The full file name of the running program (from /proc/self/exe), cut to `maxLength` bytes; empty on failure.
std::string GetModulePath(size_t maxLength);
/// What `path` names; Missing also when it cannot be queried.
PathKind GetPathKind(const std::string& path);
/// Creates one folder level (the parent must exist); true when it was made.
bool CreateFolder(const std::string& path);
/// Creates the folder and every missing folder above it; true when the folder exists afterwards.
bool CreateFolders(const std::string& path);
/// Deletes a file; true when it was removed.
bool RemoveFile(const std::string& path);

} // namespace Platform
