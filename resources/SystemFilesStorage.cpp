/*
 * Loads start-up files from a folder or from a zip pack; SetPath chooses which from what the path
 * names. LoadFile checks the root again through Test, refuses rooted names and dispatches by kind.
 * Both loaders get their buffer through AllocateTerminated, which adds the zeroed tail and reports
 * the length.
 */
#include "resources/SystemFilesStorage.h"

#include "core/LowLevelLog.h"
#include "resources/FileSystem.h"
#include "resources/ZipEntryReader.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <new>

namespace
{
// The case-sensitivity argument of minizip's unzLocateFile: 2 compares entry names without regard
// to case.
constexpr int kCaseInsensitive = 2;

// Room in `bytes` for `size` bytes and the terminating 0 bytes; null when the memory cannot be had.
uint8_t* AllocateTerminated(std::unique_ptr<char[]>& bytes, uint64_t size, uint32_t* sizeOut)
{
    // The folder path caps the size at UINT32_MAX - kTerminatorBytes, so the length fits the
    // 32-bit size output. With nothrow, a failed allocation gives a null return instead of an
    // exception.
    const size_t count = static_cast<size_t>(size);
    bytes.reset(new (std::nothrow) char[count + SystemFilesStorage::kTerminatorBytes]);
    if (!bytes)
        return nullptr;
    // The tail is zeroed here; the reader writes the file's bytes in front of it.
    std::fill(bytes.get() + count, bytes.get() + count + SystemFilesStorage::kTerminatorBytes, char(0));
    if (sizeOut)
        *sizeOut = static_cast<uint32_t>(size);
    return reinterpret_cast<uint8_t*>(bytes.get());
}
} // namespace

void SystemFilesStorage::SetPath(const std::string& path)
{
    m_path = path;
    // The kind is reset first, so a path that fails any check leaves the storage Invalid. A
    // missing or unrecognised object also clears the stored path.
    m_kind = Invalid;
    if (path.empty())
    {
        LowLevel::Log::Write("SystemFilesStorage: path not specified");
        return;
    }
    if (!FileSystem::Exists(path))
    {
        LowLevel::Log::Write("SystemFilesStorage: object does not exist - %s", path.c_str());
        m_path.clear();
    }
    else if (FileSystem::IsFile(path))
        m_kind = PackFile;
    else if (FileSystem::IsFolder(path))
        m_kind = Folder;
    else
    {
        LowLevel::Log::Write("SystemFilesStorage: %s does not name a file nor folder", path.c_str());
        m_path.clear();
    }
}

bool SystemFilesStorage::Test() const
{
    // A relative path that SetPath accepted, such as "system.dat", still fails here. The object is
    // looked at again on every call, not only when the path was set.
    if (m_path.empty() || !FileSystem::IsAbsolute(m_path))
        return false;
    switch (m_kind)
    {
    case PackFile:
        return FileSystem::IsFile(m_path);
    case Folder:
        return FileSystem::IsFolder(m_path);
    default:
        return false;
    }
}

std::unique_ptr<char[]> SystemFilesStorage::LoadFile(const std::string& name, uint32_t* size) const
{
    if (size)
        *size = 0;
    if (!Test())
    {
        LowLevel::Log::Write("SystemFilesStorage: storage is invalid");
        return nullptr;
    }
    if (name.empty())
        return nullptr;
    // Besides absolute names, any name whose second character is ':' is refused, for example
    // "C:data.xml".
    if (FileSystem::IsAbsolute(name) || (name.size() > 1 && name[1] == ':'))
    {
        LowLevel::Log::Write("SystemFilesStorage: cannot load file %s", name.c_str());
        return nullptr;
    }
    return m_kind == Folder ? LoadFromFolder(name, size) : LoadFromPack(name, size);
}

std::unique_ptr<char[]> SystemFilesStorage::LoadFromFolder(const std::string& name, uint32_t* size) const
{
    std::string path = FileSystem::JoinPath(m_path, name);
    // Names match without regard to letter case, as they do in the pack and in the folder driver.
    if (!FileSystem::IsFile(path))
    {
        // Tried only when the exact path is not a file. If no case-insensitive match exists, the
        // exact path is kept for the error message.
        const std::string onDisk = FileSystem::FindCaseInsensitive(m_path, name);
        if (!onDisk.empty())
            path = onDisk;
    }
    if (!FileSystem::IsFile(path))
    {
        LowLevel::Log::Write("SystemFilesStorage: file does not exist %s", path.c_str());
        return nullptr;
    }
    std::unique_ptr<char[]> bytes;
    const auto result =
        FileSystem::ReadWholeFile(path, UINT32_MAX - kTerminatorBytes, [&bytes, size](uint64_t fileSize) {
            return AllocateTerminated(bytes, fileSize, size);
        });
    if (result == FileSystem::ReadResult::CannotOpen)
        LowLevel::Log::Write("SystemFilesStorage: file is inaccessible %s", path.c_str());
    else if (result != FileSystem::ReadResult::Ok)
        LowLevel::Log::Write("SystemFilesStorage: error reading file %s", path.c_str());
    // Any failure after allocation discards the partly filled buffer.
    if (result != FileSystem::ReadResult::Ok)
        bytes.reset();
    return bytes;
}

std::unique_ptr<char[]> SystemFilesStorage::LoadFromPack(const std::string& name, uint32_t* size) const
{
    const int64_t packSize = FileSystem::FileSize(m_path);
    // A pack whose size cannot be read is treated like one that cannot be opened.
    unzFile zip = packSize < 0 ? nullptr : unzOpen64(m_path.c_str());
    if (!zip)
    {
        LowLevel::Log::Write("SystemFilesStorage: pack is inaccessible %s", m_path.c_str());
        return nullptr;
    }
    std::unique_ptr<char[]> bytes;
    if (unzLocateFile(zip, name.c_str(), kCaseInsensitive) != UNZ_OK)
        LowLevel::Log::Write("SystemFilesStorage: file not found %s", name.c_str());
    else
    {
        const auto result = FileSystem::ZipEntryReader::Read(
            zip, password, static_cast<uint64_t>(packSize),
            [&bytes, size](uint32_t entrySize) { return AllocateTerminated(bytes, entrySize, size); });
        if (result == FileSystem::ZipEntryReader::Result::CannotOpen)
            LowLevel::Log::Write("SystemFilesStorage: cannot open file %s", name.c_str());
        else if (result != FileSystem::ZipEntryReader::Result::Ok)
            LowLevel::Log::Write("SystemFilesStorage: error reading file %s", name.c_str());
        if (result != FileSystem::ZipEntryReader::Result::Ok)
            bytes.reset();
    }
    // Once opened, the pack is closed whether or not the entry was found.
    unzClose(zip);
    return bytes;
}
