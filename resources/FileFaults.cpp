/*
 * Holds the two test hooks in function-local statics and asks them, answering "allowed" whenever a
 * hook is empty.
 */
#include "resources/FileFaults.h"

namespace FileSystem
{

namespace
{
FileStepHook& Hook()
{
    static FileStepHook s_hook;
    return s_hook;
}
FileReadHook& ReadHook()
{
    static FileReadHook s_hook;
    return s_hook;
}
} // namespace

void SetFileStepHook(FileStepHook hook)
{
    Hook() = std::move(hook);
}

bool IsFileStepRefused(FileStep step, const std::string& path)
{
    const FileStepHook& hook = Hook();
    // An empty hook refuses nothing; a set one refuses a step by returning false.
    return hook && !hook(step, path);
}

void SetFileReadHook(FileReadHook hook)
{
    ReadHook() = std::move(hook);
}

int FileReadFault(const std::string& path)
{
    const FileReadHook& hook = ReadHook();
    return hook ? hook(path) : 0;
}

} // namespace FileSystem
