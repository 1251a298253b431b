#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace FileSystem
{

/// Reads the current entry of an open minizip reader whole: opened raw, decrypted with the password when
/// the entry is encrypted, inflated with zlib and checked against its CRC. (The system's minizip cannot
/// decrypt.) Sizes from the pack's directory are checked against the pack's size and the most deflate can
/// expand, so a crafted pack cannot make us allocate without bound.
namespace ZipEntryReader
{
enum class Result
{
    Ok,
    CannotOpen, ///< unsupported method, missing or wrong password, entry not opened
    Corrupt,    ///< sizes that cannot be, bad compressed data, short data or CRC mismatch
    OutOfMemory
};

/// The destination for `size` bytes (the caller may add room for a terminator), or null.
using Allocate = std::function<uint8_t*(uint32_t size)>;

/// `zip` is an unzFile positioned at the entry; `packSize` is the pack file's size in bytes.
Result Read(void* zip, const std::string& password, uint64_t packSize, const Allocate& allocate);
} // namespace ZipEntryReader

} // namespace FileSystem
