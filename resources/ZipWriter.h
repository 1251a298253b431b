#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace FileSystem
{

/// Writes zip packs: stored or deflated entries, optionally protected with the traditional zip password
/// encryption. Used by the content tools to pack the game's data and by the tests to make packs.
class ZipWriter
{
  public:
    struct EntryOptions
    {
        std::string password; ///< empty: not encrypted
        bool compress = true;
        /// MS-DOS attributes in the low byte: 0x10 folder, 0x08 volume label.
        uint32_t externalAttributes = 0;
    };

    /// Adds a file entry; false when the name is empty or the data cannot be compressed.
    bool AddFile(const std::string& name, const std::string& data, const EntryOptions& options);
    bool AddFile(const std::string& name, const std::string& data);
    /// Adds a folder entry; a "/" is appended to the name when it lacks one.
    bool AddFolder(const std::string& name);

    /// The whole pack as bytes.
    std::string Bytes() const;
    /// Writes the pack to `path`, replacing any file there only once the new pack is whole; false when it cannot
    /// be written, the previous file then left as it was.
    bool Save(const std::string& path) const;

  private:
    struct Entry
    {
        std::string name;
        uint16_t flags = 0;
        uint16_t method = 0;
        uint32_t crc = 0;
        uint32_t uncompressedSize = 0;
        uint32_t externalAttributes = 0;
        std::string data; ///< as stored: compressed and encrypted
    };

    std::vector<Entry> m_entries;
};

} // namespace FileSystem
