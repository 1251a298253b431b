#pragma once

#include "core/Singleton.h"

#include <string>

namespace LowLevel
{

/// Sets the game's name, which names the user folder; must happen before the data path is first used.
void SetApplicationName(const std::string& name);
const std::string& GetApplicationName();

// The program's folders, fixed once per run. Every folder ends with "/" and every path uses "/" only.
class DataPath : public Singleton<DataPath, SingletonBehavior::SelfDestroy>
{
  public:
    static constexpr size_t kPathBufferSize = 1024;

    std::string WorkingFolder;
    std::string UserRootFolder;
    std::string UserFolder;
    std::string ModulePath;
    std::string SystemFolder;

    void Initialize() override
    {
        Init();
    }
    /// Reads the folders and creates the user folder (one level); true when the user folder exists afterwards.
    bool Init();

    // Each composition replaces `path` with the base folder + `path`, normalised.
    void FileInWorkingFolder(std::string& path) const;
    void FileInUserFolder(std::string& path) const;
    void FolderInWorkingFolder(std::string& path) const;
    void FolderInUserRoot(std::string& path) const;
    void FolderInUserFolder(std::string& path) const;

    /// Writes the normal form of `input` to `output` (kPathBufferSize bytes): backslashes become '/', runs of
    /// '/' and of '.' shrink to one, at most kPathBufferSize - 1 characters.
    static void NormalizePath(const char* input, char* output);
    /// Appends '/' and normalises; false and unchanged for an empty text.
    static bool NormalizeFolderPath(std::string& path);
    /// Normalises and drops one trailing '/'; false and unchanged for an empty text.
    static bool NormalizeFilePath(std::string& path);
    /// The normalised file path in one static buffer, valid until the next call; null for an empty text.
    /// Not reentrant: main thread only.
    static const char* NormalizeFilePathStatic(const std::string& path);
};

} // namespace LowLevel
