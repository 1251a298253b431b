/*
 * Wraps path text handling and the operating system's file queries behind calls that report
 * failure by return value instead of throwing. Path helpers work on plain strings with '/'
 * separators. Queries pass on Platform's path kinds, and std::filesystem calls run with error
 * codes inside a catch-all. Reads, removes, renames and syncs first consult the seams
 * FileReadFault and IsFileStepRefused, so a refused step fails as a real one would.
 */
#include "resources/FileSystem.h"
#include "core/TextCase.h"
#include "platform/os/FileSync.h"
#include "platform/os/FileSystem.h"
#include "resources/FileFaults.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace FileSystem
{

namespace
{
constexpr size_t kMaxNormalisedLength = 1024;

bool IsPlainCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Fifos, sockets and devices leave the switch and fold into Other through the final return.
EntryKind KindOf(Platform::PathKind kind)
{
    switch (kind)
    {
    case Platform::PathKind::Missing:
        return EntryKind::Missing;
    case Platform::PathKind::File:
        return EntryKind::File;
    case Platform::PathKind::Folder:
        return EntryKind::Folder;
    case Platform::PathKind::Link:
        return EntryKind::Link;
    case Platform::PathKind::Unknown:
        return EntryKind::Unknown;
    case Platform::PathKind::Fifo:
    case Platform::PathKind::Socket:
    case Platform::PathKind::Device:
        break;
    }
    return EntryKind::Other;
}

} // namespace

void NormalisePath(const Path& source, Path& target)
{
    Path result;
    result.reserve(source.size());
    char last = 0;
    for (char c : source)
    {
        // The cap is checked against what was kept, so any input beyond 1024 kept characters is
        // dropped without notice.
        if (result.size() >= kMaxNormalisedLength)
            break;
        if (IsPlainCharacter(c))
            result.push_back(c);
        else if (c == '/' || c == '.')
        {
            // Runs collapse by comparing with the last kept character: "a//b" gives "a/b" and
            // "x...y" gives "x.y".
            if (last == c)
                continue;
            result.push_back(c);
        }
        else if (c == '\\')
        {
            // A backslash after a slash is dropped. A kept backslash becomes '/' and is recorded
            // as last, so a following '/' or '\\' is also dropped. Both "a\\\\b" and "a/\\b" give
            // "a/b".
            if (last == '/')
                continue;
            c = '/';
            result.push_back(c);
        }
        else
            result.push_back(c);
        last = c;
    }
    target.swap(result);
}

void NormalisePath(Path& path)
{
    NormalisePath(Path(path), path);
}

Path JoinPath(const Path& a, const Path& b)
{
    if (b.empty())
        return a;
    // An empty a gives b unchanged. A trailing '/' on a or a leading '/' on b joins the two as
    // they are: JoinPath("x/", "y") and JoinPath("x", "/y") both give "x/y".
    if (a.empty() || a.back() == '/' || b.front() == '/')
        return a + b;
    return a + "/" + b;
}

bool IsAbsolute(const Path& path)
{
    return !path.empty() && path.front() == '/';
}

Path ParentPath(const Path& path)
{
    const size_t slash = path.find_last_of('/');
    // "a/b/c" gives "a/b"; "/a" gives "" because its only slash is at index 0.
    return slash == Path::npos ? Path() : path.substr(0, slash);
}

bool Exists(const Path& path)
{
    const Platform::PathKind kind = Platform::GetPathKind(path);
    // Unknown counts as not existing, so a path that cannot be examined is treated like a missing
    // one.
    return kind != Platform::PathKind::Missing && kind != Platform::PathKind::Unknown;
}

bool IsFile(const Path& path)
{
    return Platform::GetPathKind(path) == Platform::PathKind::File;
}

bool IsFolder(const Path& path)
{
    return Platform::GetPathKind(path) == Platform::PathKind::Folder;
}

EntryKind Examine(const Path& path, int* error)
{
    return KindOf(Platform::GetPathKind(path, error));
}

EntryKind ExamineEntry(const Path& path, int* error)
{
    return KindOf(Platform::GetEntryKind(path, error));
}

std::FILE* CreateFileAfresh(const Path& path)
{
    // A link planted at the name would have the write land wherever it points: it goes like any other file there. A
    // folder is not ours to empty: it blocks the file, as it would block the write.
    const Platform::PathKind kind = Platform::GetEntryKind(path);
    if (kind == Platform::PathKind::Folder)
    {
        errno = EISDIR;
        return nullptr;
    }
    // What cannot be examined is left to the create, which fails with the system's reason.
    if (kind != Platform::PathKind::Missing && kind != Platform::PathKind::Unknown)
    {
        // errno is zeroed because a refusal by the file-step seam returns false without setting
        // it; such a refusal then reports EIO rather than a leftover value.
        errno = 0;
        if (!RemoveFile(path))
        {
            if (errno == 0)
                errno = EIO;
            return nullptr;
        }
    }
    return Platform::CreateFileExclusively(path);
}

bool CreateFolder(const Path& path, int* error)
{
    // errno is cleared first, so a failure that sets no error number reports EIO instead of a
    // leftover one.
    errno = 0;
    if (Platform::CreateFolder(path))
    {
        if (error)
            *error = 0;
        return true;
    }
    if (error)
        *error = errno != 0 ? errno : EIO;
    return false;
}

bool CreateFolders(const Path& path)
{
    std::error_code error;
    try
    {
        // create_directories answers false when the folder already exists, so an existing path
        // also gives false here.
        return fs::create_directories(path, error) && !error;
    }
    catch (...)
    {
        return false;
    }
}

int64_t FileSize(const Path& path)
{
    std::error_code error;
    try
    {
        const uintmax_t size = fs::file_size(path, error);
        if (error)
            return -1;
        return static_cast<int64_t>(size);
    }
    catch (...)
    {
        return -1;
    }
}

bool LastWriteTime(const Path& path, int64_t& time)
{
    std::error_code error;
    try
    {
        const fs::file_time_type written = fs::last_write_time(path, error);
        if (error)
            return false;
        // The count is in file_time_type ticks from that clock's own epoch, so values compare only
        // with each other, not with wall-clock time.
        time = static_cast<int64_t>(written.time_since_epoch().count());
        return true;
    }
    catch (...)
    {
        return false;
    }
}

ReadResult ReadWholeFile(const Path& path, uint64_t maxSize, const std::function<uint8_t*(uint64_t size)>& allocate,
                         int* error)
{
    int failure = 0;
    const ReadResult result = [&] {
        // A nonzero answer from the read seam stands for a read error before anything is opened.
        if ((failure = FileReadFault(path)) != 0)
            return ReadResult::ReadError;
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
        if (!file)
        {
            failure = errno;
            return ReadResult::CannotOpen;
        }
        // The size of what was opened: the name may have been given to another file meanwhile.
        if (std::fseek(file.get(), 0, SEEK_END) != 0)
        {
            failure = errno;
            return ReadResult::ReadError;
        }
        const long end = std::ftell(file.get());
        if (end < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        {
            failure = errno;
            return ReadResult::ReadError;
        }
        const uint64_t size = static_cast<uint64_t>(end);
        if (size > maxSize)
        {
            failure = EFBIG;
            return ReadResult::CannotOpen;
        }
        // allocate is called only after the size check, with the exact size. A zero-byte file
        // still calls it with 0, and a null answer then counts as out of memory.
        uint8_t* target = allocate(size);
        if (!target)
        {
            failure = ENOMEM;
            return ReadResult::OutOfMemory;
        }
        errno = 0;
        // A short read, such as from a file cut shorter after its size was taken, is a read error.
        // errno was zeroed first, so a short read that sets none reports EIO.
        if (std::fread(target, 1, static_cast<size_t>(size), file.get()) != size)
        {
            failure = errno;
            return ReadResult::ReadError;
        }
        return ReadResult::Ok;
    }();
    if (error)
        *error = result == ReadResult::Ok ? 0 : (failure != 0 ? failure : EIO);
    return result;
}

bool RemoveAll(const Path& path)
{
    std::error_code error;
    try
    {
        fs::remove_all(path, error);
        return !error;
    }
    catch (...)
    {
        return false;
    }
}

bool RenameFile(const Path& from, const Path& to)
{
    if (IsFileStepRefused(FileStep::Rename, to))
        return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const Path& path)
{
    if (IsFileStepRefused(FileStep::Remove, path))
        return false;
    return std::remove(path.c_str()) == 0;
}

bool SyncFolder(const Path& folder)
{
    if (IsFileStepRefused(FileStep::Sync, folder))
        return false;
    return Platform::SyncFolder(folder.c_str());
}

std::vector<std::string> ListFolder(const Path& folder, int* error)
{
    std::vector<std::string> names;
    int failure = FileReadFault(folder);
    if (failure == 0)
    {
        std::error_code listing;
        try
        {
            // The error_code overloads end the loop at the first failed step, and the partial list
            // is then cleared rather than returned.
            for (fs::directory_iterator it(folder, listing), end; !listing && it != end; it.increment(listing))
                names.push_back(it->path().filename().string());
        }
        catch (...)
        {
            listing = std::make_error_code(std::errc::io_error);
        }
        if (listing)
            failure = listing.value() != 0 ? listing.value() : EIO;
    }
    if (failure != 0)
        names.clear();
    if (error)
        *error = failure;
    return names;
}

Path CurrentPath()
{
    std::error_code error;
    try
    {
        const fs::path current = fs::current_path(error);
        return error ? Path() : current.string();
    }
    catch (...)
    {
        return Path();
    }
}

Path FindCaseInsensitive(const Path& base, const Path& relative)
{
    Path current = base;
    size_t start = 0;
    // The loop runs once past the last '/', so the final component is handled, and a trailing
    // slash yields an empty component that is skipped. For "Data/img.PNG" below "res", "res/Data"
    // is tried as spelled first. Only if that is missing is "res" scanned for a name equal without
    // regard to case, such as "data".
    while (start <= relative.size())
    {
        size_t end = relative.find('/', start);
        if (end == Path::npos)
            end = relative.size();
        const std::string component = relative.substr(start, end - start);
        start = end + 1;
        if (component.empty() || component == ".")
            continue;
        const Path exact = JoinPath(current, component);
        // ".." is taken as it stands, without checking that it exists.
        if (component == ".." || Exists(exact))
        {
            current = exact;
            continue;
        }
        Path match;
        try
        {
            std::error_code error;
            // An empty current folder means the working directory, so "." is listed, while
            // JoinPath still builds the answer without a "./" prefix.
            for (fs::directory_iterator it(current.empty() ? Path(".") : current, error), endIt; !error && it != endIt;
                 it.increment(error))
            {
                const std::string name = it->path().filename().string();
                if (EqualsNoCase(name, component))
                {
                    match = JoinPath(current, name);
                    break;
                }
            }
        }
        catch (...)
        {
            return Path();
        }
        // A component with no match ends the search: the whole path counts as absent.
        if (match.empty())
            return Path();
        current = match;
    }
    return current;
}

} // namespace FileSystem
