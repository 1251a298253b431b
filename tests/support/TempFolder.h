#pragma once

#include <string>

namespace TestSupport
{

// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
class TempFolder
{
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const
    {
        return m_path;
    }
    /// Path() + "/" + relative.
    std::string operator/(const std::string& relative) const
    {
        return m_path + "/" + relative;
    }

  private:
    std::string m_path;
};

/// Writes `bytes` to `path`, creating missing parent folders; false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);
/// The whole content of `path`; empty when it cannot be read.
std::string ReadFile(const std::string& path);
/// True when `path` names an existing file or folder.
bool Exists(const std::string& path);

// Sets an environment variable for the lifetime of the object and restores the previous value after.
class ScopedEnv
{
  public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string m_name;
    std::string m_previous;
    bool m_hadPrevious;
};

} // namespace TestSupport
