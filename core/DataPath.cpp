#include "core/DataPath.h"

#include "platform/os/Environment.h"
#include "platform/os/FileSystem.h"

#include <algorithm>
#include <cstring>

namespace LowLevel
{

namespace
{

std::string& ApplicationNameStorage()
{
    static std::string name;
    return name;
}

// Empty variables count as unset, so a blank APPDATA never turns the file-system root into the user root.
std::string FirstSetVariable(std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        std::string value = Platform::GetEnvironmentVariable(name);
        if (!value.empty())
            return value;
    }
    return std::string();
}

std::string UserRootFromEnvironment()
{
    std::string root = FirstSetVariable({"APPDATA", "USERPROFILE", "XDG_DATA_HOME"});
    if (!root.empty())
        return root;
    const std::string home = Platform::GetEnvironmentVariable("HOME");
    // Without any of them the user folder becomes a folder relative to the working folder.
    return home.empty() ? std::string() : home + "/.local/share";
}

std::string Normalized(const std::string& path)
{
    char buffer[DataPath::kPathBufferSize];
    DataPath::NormalizePath(path.c_str(), buffer);
    return std::string(buffer);
}

// An empty file name stays empty; an empty folder name means the base folder itself.
void FileIn(const std::string& folder, std::string& path)
{
    if (path.empty())
        return;
    path = folder + path;
    DataPath::NormalizeFilePath(path);
}

void FolderIn(const std::string& folder, std::string& path)
{
    if (path.empty())
    {
        path = folder;
        return;
    }
    path = folder + path;
    DataPath::NormalizeFolderPath(path);
}

} // namespace

void SetApplicationName(const std::string& name)
{
    ApplicationNameStorage() = name;
}

const std::string& GetApplicationName()
{
    return ApplicationNameStorage();
}

bool DataPath::Init()
{
    WorkingFolder = Platform::GetCurrentFolder();
    UserRootFolder = UserRootFromEnvironment();
    if (!UserRootFolder.empty())
        UserRootFolder += "/";
    ModulePath = Platform::GetModulePath(kPathBufferSize - 1);
    // An unreadable current folder must not turn "system/" into a folder at the file-system root.
    SystemFolder = WorkingFolder.empty() ? std::string("system/") : WorkingFolder + "/" + "system" + "/";

    NormalizeFolderPath(WorkingFolder);
    NormalizeFolderPath(UserRootFolder);
    NormalizeFilePath(ModulePath);
    NormalizeFolderPath(SystemFolder);

    UserFolder = GetApplicationName();
    FolderInUserRoot(UserFolder);
    // The root may be missing too (a fresh account has no ~/.local/share). A failure shows where the folder is
    // used (lock file, start-up log); nothing to report here.
    Platform::CreateFolders(UserFolder);
    return Platform::GetPathKind(UserFolder) == Platform::PathKind::Folder;
}

void DataPath::FileInWorkingFolder(std::string& path) const
{
    FileIn(WorkingFolder, path);
}

void DataPath::FileInUserFolder(std::string& path) const
{
    FileIn(UserFolder, path);
}

void DataPath::FolderInWorkingFolder(std::string& path) const
{
    FolderIn(WorkingFolder, path);
}

void DataPath::FolderInUserRoot(std::string& path) const
{
    FolderIn(UserRootFolder, path);
}

void DataPath::FolderInUserFolder(std::string& path) const
{
    FolderIn(UserFolder, path);
}

void DataPath::NormalizePath(const char* input, char* output)
{
    size_t written = 0;
    char last = '\0';
    for (const char* at = input; at && *at && written < kPathBufferSize - 1; ++at)
    {
        char c = *at;
        if (c == '\\')
            c = '/';
        if ((c == '/' || c == '.') && last == c)
            continue;
        output[written++] = c;
        last = c;
    }
    output[written] = '\0';
}

bool DataPath::NormalizeFolderPath(std::string& path)
{
    if (path.empty())
        return false;
    path = Normalized(path + "/");
    return true;
}

bool DataPath::NormalizeFilePath(std::string& path)
{
    if (path.empty())
        return false;
    path = Normalized(path);
    if (!path.empty() && path.back() == '/')
        path.pop_back();
    return true;
}

const char* DataPath::NormalizeFilePathStatic(const std::string& path)
{
    static char buffer[kPathBufferSize];
    if (path.empty())
        return nullptr;
    char input[kPathBufferSize];
    const size_t length = std::min(path.size(), kPathBufferSize - 1);
    std::memcpy(input, path.data(), length);
    input[length] = '\0';
    NormalizePath(input, buffer);
    const size_t normalLength = std::strlen(buffer);
    if (normalLength > 0 && buffer[normalLength - 1] == '/')
        buffer[normalLength - 1] = '\0';
    return buffer;
}

} // namespace LowLevel
