#include "resources/FileSystem.h"
#include "core/TextCase.h"
#include "platform/os/FileSync.h"
#include "resources/FileFaults.h"

#include <cstdio>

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

fs::file_status Status(const Path& path)
{
    std::error_code error;
    try
    {
        fs::file_status status = fs::status(path, error);
        if (error)
            return fs::file_status(fs::file_type::not_found);
        return status;
    }
    catch (...)
    {
        return fs::file_status(fs::file_type::not_found);
    }
}
} // namespace

void NormalisePath(const Path& source, Path& target)
{
    Path result;
    result.reserve(source.size());
    char last = 0;
    for (char c : source)
    {
        if (result.size() >= kMaxNormalisedLength)
            break;
        if (IsPlainCharacter(c))
            result.push_back(c);
        else if (c == '/' || c == '.')
        {
            if (last == c)
                continue;
            result.push_back(c);
        }
        else if (c == '\\')
        {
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
    return slash == Path::npos ? Path() : path.substr(0, slash);
}

bool Exists(const Path& path)
{
    const fs::file_type type = Status(path).type();
    return type != fs::file_type::not_found && type != fs::file_type::none;
}

bool IsFile(const Path& path)
{
    return Status(path).type() == fs::file_type::regular;
}

bool IsFolder(const Path& path)
{
    return Status(path).type() == fs::file_type::directory;
}

bool CreateFolder(const Path& path)
{
    std::error_code error;
    try
    {
        return fs::create_directory(path, error) && !error;
    }
    catch (...)
    {
        return false;
    }
}

bool CreateFolders(const Path& path)
{
    std::error_code error;
    try
    {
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

ReadResult ReadWholeFile(const Path& path, uint64_t maxSize, const std::function<uint8_t*(uint64_t size)>& allocate)
{
    const int64_t size = FileSize(path);
    if (size < 0 || static_cast<uint64_t>(size) > maxSize)
        return ReadResult::CannotOpen;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return ReadResult::CannotOpen;
    uint8_t* target = allocate(static_cast<uint64_t>(size));
    if (!target)
        return ReadResult::OutOfMemory;
    in.read(reinterpret_cast<char*>(target), static_cast<std::streamsize>(size));
    if (in.fail() || in.bad())
        return ReadResult::ReadError;
    return ReadResult::Ok;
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

std::vector<std::string> ListFolder(const Path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    try
    {
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            names.push_back(it->path().filename().string());
    }
    catch (...)
    {
        names.clear();
    }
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
        if (component == ".." || Exists(exact))
        {
            current = exact;
            continue;
        }
        Path match;
        try
        {
            std::error_code error;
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
        if (match.empty())
            return Path();
        current = match;
    }
    return current;
}

} // namespace FileSystem
