#pragma once

#include "core/Singleton.h"

#include <cstdint>
#include <memory>
#include <string>

/// The few documents needed before the virtual file system exists, read from the password-protected pack
/// "system.dat" or from the "system/" folder. Reports to the start-up log. Main thread only.
class SystemFilesStorage : public Singleton<SystemFilesStorage, SingletonBehavior::SelfDestroy>
{
  public:
    enum Kind : int32_t
    {
        Invalid = 0,
        PackFile = 1,
        Folder = 2
    };

    /// Sets the root (a pack file or a folder) and takes its kind from the file system.
    void SetPath(const std::string& path);
    /// Whether the root is usable: an absolute path of an existing file or folder of the set kind.
    bool Test() const;
    /// Zero bytes after every loaded file: it reads as a C string, and a parser skipping a whole UTF-8
    /// sequence from a lead byte at the very end still reads zeros.
    static constexpr uint32_t kTerminatorBytes = 4;

    /// The whole file followed by kTerminatorBytes 0 bytes, or null; `size` (when given) takes its length,
    /// 0 on failure. Names are relative and match without regard to ASCII case. A protected entry that does
    /// not decrypt, inflate or pass its CRC gives null.
    std::unique_ptr<char[]> LoadFile(const std::string& name, uint32_t* size = nullptr) const;

    int32_t GetKind() const
    {
        return m_kind;
    }
    const std::string& GetPath() const
    {
        return m_path;
    }

    /// The password of the pack's entries; empty means none.
    std::string password;

  private:
    std::unique_ptr<char[]> LoadFromFolder(const std::string& name, uint32_t* size) const;
    std::unique_ptr<char[]> LoadFromPack(const std::string& name, uint32_t* size) const;

    int32_t m_kind = Invalid;
    std::string m_path;
};
