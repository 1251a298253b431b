/*
 * Reads one zip entry whole into memory the caller provides. Directory fields are validated first.
 * The entry is then opened raw so minizip neither decrypts nor inflates it, and the optional
 * password header is checked. Chunks are decrypted and then either copied or fed to a raw-deflate
 * inflater, and the result is checked for length and CRC. OpenEntry and Inflater release the
 * minizip and zlib state on every return path.
 */
#include "resources/ZipEntryReader.h"

#include "resources/ZipCrypto.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace FileSystem::ZipEntryReader
{

namespace
{
constexpr uint32_t kFlagEncrypted = 0x1;
constexpr uint32_t kFlagDataDescriptor = 0x8;
constexpr uint32_t kFlagStrongEncryption = 0x40;
constexpr int kStored = 0;
constexpr int kDeflated = 8;
// Deflate cannot expand data by more than about 1032:1; anything claiming more is corrupt.
constexpr uint64_t kMaxDeflateRatio = 1032;
constexpr size_t kChunkSize = 64 * 1024;

// Closes the raw entry on every path once it was opened.
struct OpenEntry
{
    unzFile zip;
    ~OpenEntry() { unzCloseCurrentFile(zip); }
};

class Inflater
{
  public:
    // Negative window bits select raw deflate with no zlib header, which is how zip stores it.
    Inflater() { m_ok = inflateInit2(&m_stream, -MAX_WBITS) == Z_OK; }
    ~Inflater()
    {
        if (m_ok)
            inflateEnd(&m_stream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool Ok() const { return m_ok; }
    z_stream& Stream() { return m_stream; }

  private:
    z_stream m_stream{};
    bool m_ok = false;
};
} // namespace

Result Read(void* zipHandle, const std::string& password, uint64_t packSize, const Allocate& allocate)
{
    unzFile zip = static_cast<unzFile>(zipHandle);
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return Result::CannotOpen;

    const bool encrypted = (info.flag & kFlagEncrypted) != 0;
    if ((info.flag & kFlagStrongEncryption) != 0 || (encrypted && password.empty()))
        return Result::CannotOpen;
    if (info.compression_method != kStored && info.compression_method != kDeflated)
        return Result::CannotOpen;

    const uint64_t header = encrypted ? ZipCrypto::kHeaderSize : 0;
    // The compressed size cannot exceed the whole pack, and when encrypted it must at least hold
    // the 12-byte password header.
    if (info.compressed_size > packSize || info.compressed_size < header || info.uncompressed_size > UINT32_MAX)
        return Result::Corrupt;
    const uint64_t dataSize = info.compressed_size - header;
    // Stored data must be exactly the expected size. Deflated data may expand at most by the ratio
    // plus 64; for example, 100 data bytes allow at most 103264 output bytes.
    if (info.compression_method == kStored ? info.uncompressed_size != dataSize
                                           : info.uncompressed_size > dataSize * kMaxDeflateRatio + 64)
        return Result::Corrupt;
    const uint32_t size = static_cast<uint32_t>(info.uncompressed_size);

    int method = 0;
    int level = 0;
    // The raw flag (1) returns the bytes as stored, leaving decryption and inflation to this
    // function; method reports whether inflation is needed.
    if (unzOpenCurrentFile3(zip, &method, &level, 1, nullptr) != UNZ_OK)
        return Result::CannotOpen;
    OpenEntry entry{zip};

    std::optional<ZipCrypto> crypto;
    if (encrypted)
    {
        uint8_t head[ZipCrypto::kHeaderSize];
        if (unzReadCurrentFile(zip, head, sizeof head) != static_cast<int>(sizeof head))
            return Result::Corrupt;
        crypto.emplace(password);
        crypto->Decrypt(head, sizeof head);
        // With a trailing data descriptor the CRC was unknown when the header was made: the check byte is
        // then the high byte of the modification time.
        const uint8_t check = (info.flag & kFlagDataDescriptor) != 0 ? static_cast<uint8_t>(info.dosDate >> 8)
                                                                      : static_cast<uint8_t>(info.crc >> 24);
        if (head[ZipCrypto::kHeaderSize - 1] != check)
            return Result::CannotOpen;
    }

    uint8_t* target = allocate(size);
    if (!target)
        return Result::OutOfMemory;

    Inflater inflater;
    // Stored entries never use the inflater, so a failed set-up only matters for deflated ones.
    if (method == kDeflated && !inflater.Ok())
        return Result::OutOfMemory;
    z_stream& stream = inflater.Stream();
    stream.next_out = target;
    stream.avail_out = size;

    std::vector<uint8_t> chunk(kChunkSize);
    uint64_t remaining = dataSize;
    uint64_t written = 0;
    // Stored data has no end marker, so it starts as ended and only the length check below
    // applies.
    bool ended = method == kStored;
    while (remaining > 0)
    {
        const unsigned request = static_cast<unsigned>(std::min<uint64_t>(remaining, kChunkSize));
        const int got = unzReadCurrentFile(zip, chunk.data(), request);
        if (got <= 0)
            return Result::Corrupt;
        remaining -= static_cast<uint64_t>(got);
        if (crypto)
            crypto->Decrypt(chunk.data(), static_cast<size_t>(got));
        if (method == kStored)
        {
            // Keeps stored data longer than the directory's size from running past the
            // destination.
            if (written + static_cast<uint64_t>(got) > size)
                return Result::Corrupt;
            std::memcpy(target + written, chunk.data(), static_cast<size_t>(got));
            written += static_cast<uint64_t>(got);
            continue;
        }
        if (ended)
            return Result::Corrupt; // data after the end of the deflate stream
        stream.next_in = chunk.data();
        stream.avail_in = static_cast<uInt>(got);
        while (stream.avail_in > 0 && !ended)
        {
            const int status = inflate(&stream, Z_NO_FLUSH);
            if (status == Z_STREAM_END)
                ended = true;
            else if (status != Z_OK)
                return Result::Corrupt; // bad data, or more output than the directory promised
        }
        // total_out counts every byte inflated so far across all chunks, because the stream writes
        // straight into the destination.
        written = stream.total_out;
    }
    if (!ended || written != size)
        return Result::Corrupt;
    // The CRC over the uncompressed bytes catches damaged data and wrong passwords that slipped
    // past the one-byte check.
    if (crc32(0L, target, size) != info.crc)
        return Result::Corrupt;
    return Result::Ok;
}

} // namespace FileSystem::ZipEntryReader
