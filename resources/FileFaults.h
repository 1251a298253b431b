#pragma once

#include <functional>
#include <string>

// A seam for tests of what a failed or broken-off save leaves on disk: every step by which the document writer and
// the saved-file operations change the disk asks the hook first, and a step it refuses fails as the system's call
// would, having changed nothing. Likewise every whole-file read and every listing of a folder asks the read hook, which
// may fail it with an error of the system's (a permission refused, an input/output error). Without a hook (always,
// outside tests) nothing is refused. Main thread only.
namespace FileSystem
{

enum class FileStep
{
    Create, ///< a new file opened for writing
    Write,  ///< its content written
    Sync,   ///< a file's data or a folder's entries put on disk
    Rename, ///< a file renamed, over another or not
    Remove  ///< a file removed
};

/// True to let the step happen; the path is the file (or folder) it touches.
using FileStepHook = std::function<bool(FileStep step, const std::string& path)>;

/// Sets the hook (an empty one removes it).
void SetFileStepHook(FileStepHook hook);

/// Whether the hook refuses the step (false without a hook).
bool IsFileStepRefused(FileStep step, const std::string& path);

/// The system's error number a read of the file at `path` fails with (EACCES, EIO ...), or 0 to let it read.
using FileReadHook = std::function<int(const std::string& path)>;

/// Sets the read hook (an empty one removes it).
void SetFileReadHook(FileReadHook hook);

/// The error the read hook fails a read of `path` with; 0 without a hook or when it lets the read happen.
int FileReadFault(const std::string& path);

} // namespace FileSystem
