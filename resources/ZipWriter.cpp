/*
 * Builds zip packs in memory. AddFile and AddFolder turn each input into an Entry that holds its
 * final stored bytes, compressed first and then encrypted. Bytes lays out each entry's local
 * header and data, followed by the central directory and the end record. Save writes those bytes
 * to disk. Entries keep the order they were added, and the local and central records carry the
 * same field values.
 */
#include "resources/ZipWriter.h"

#include "resources/ZipCrypto.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <random>

namespace FileSystem
{

namespace
{
constexpr uint16_t kVersion = 20;
constexpr uint16_t kFlagEncrypted = 0x1;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
// 1 January 2026, 00:00.
constexpr uint16_t kDosTime = 0;
// Packs the date the MS-DOS way: years since 1980 in the top seven bits, the month in the next
// four and the day in the low five.
constexpr uint16_t kDosDate = ((2026 - 1980) << 9) | (1 << 5) | 1;

// Writes little-endian, low byte first: 0x1234 becomes 0x34 then 0x12.
void Put16(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

bool Deflate(const std::string& data, std::string& out)
{
    z_stream stream{};
    // Negative window bits give raw deflate without a zlib header, which is what the reader's raw
    // inflater expects.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // deflateBound sizes the output for the worst case so a single Z_FINISH call can finish the
    // stream; the string is then cut to the bytes actually written.
    out.resize(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return status == Z_STREAM_END;
}
} // namespace

bool ZipWriter::AddFile(const std::string& name, const std::string& data)
{
    return AddFile(name, data, EntryOptions());
}

bool ZipWriter::AddFile(const std::string& name, const std::string& data, const EntryOptions& options)
{
    if (name.empty() || data.size() > UINT32_MAX)
        return false;
    Entry entry;
    entry.name = name;
    // The CRC covers the uncompressed data, which is what the reader checks after inflating.
    entry.crc =
        static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    entry.uncompressedSize = static_cast<uint32_t>(data.size());
    entry.externalAttributes = options.externalAttributes;
    entry.method = options.compress ? kDeflated : kStored;
    if (options.compress)
    {
        if (!Deflate(data, entry.data))
            return false;
    }
    else
        entry.data = data;

    if (!options.password.empty())
    {
        entry.flags |= kFlagEncrypted;
        // Random header bytes, the last one the check byte: the high byte of the CRC.
        std::random_device random;
        std::string header(ZipCrypto::kHeaderSize, '\0');
        for (size_t i = 0; i + 1 < header.size(); ++i)
            header[i] = static_cast<char>(random() & 0xFF);
        // Matches the reader's check byte: this writer never sets the data-descriptor flag, so the
        // reader compares against the CRC's top byte.
        header.back() = static_cast<char>(entry.crc >> 24);
        // The header goes in front of the already compressed data and is encrypted with it, so the
        // stored size counts those 12 bytes.
        std::string sealed = header + entry.data;
        ZipCrypto crypto(options.password);
        crypto.Encrypt(reinterpret_cast<uint8_t*>(sealed.data()), sealed.size());
        entry.data.swap(sealed);
    }
    m_entries.push_back(std::move(entry));
    return true;
}

bool ZipWriter::AddFolder(const std::string& name)
{
    if (name.empty())
        return false;
    Entry entry;
    entry.name = name.back() == '/' ? name : name + "/";
    // Only the folder bit is set, which the index reads as a folder; the entry has no data, a CRC
    // of zero and the stored method.
    entry.externalAttributes = 0x10;
    m_entries.push_back(std::move(entry));
    return true;
}

std::string ZipWriter::Bytes() const
{
    std::string out;
    std::vector<uint32_t> offsets;
    for (const Entry& entry : m_entries)
    {
        // Each local header's offset is kept for its central directory record.
        offsets.push_back(static_cast<uint32_t>(out.size()));
        Put32(out, 0x04034B50);
        Put16(out, kVersion);
        Put16(out, entry.flags);
        Put16(out, entry.method);
        Put16(out, kDosTime);
        Put16(out, kDosDate);
        Put32(out, entry.crc);
        Put32(out, static_cast<uint32_t>(entry.data.size()));
        Put32(out, entry.uncompressedSize);
        Put16(out, static_cast<uint32_t>(entry.name.size()));
        Put16(out, 0);
        out += entry.name;
        out += entry.data;
    }
    const uint32_t directoryOffset = static_cast<uint32_t>(out.size());
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        const Entry& entry = m_entries[i];
        Put32(out, 0x02014B50);
        Put16(out, kVersion);
        Put16(out, kVersion);
        Put16(out, entry.flags);
        Put16(out, entry.method);
        Put16(out, kDosTime);
        Put16(out, kDosDate);
        Put32(out, entry.crc);
        Put32(out, static_cast<uint32_t>(entry.data.size()));
        Put32(out, entry.uncompressedSize);
        Put16(out, static_cast<uint32_t>(entry.name.size()));
        Put16(out, 0); // extra field
        Put16(out, 0); // comment
        Put16(out, 0); // disk
        Put16(out, 0); // internal attributes
        Put32(out, entry.externalAttributes);
        // Points the central record back at this entry's local header.
        Put32(out, offsets[i]);
        out += entry.name;
    }
    const uint32_t directorySize = static_cast<uint32_t>(out.size()) - directoryOffset;
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    // Entries on this disk and in total; the two are equal because a pack written here is a single
    // disk.
    Put16(out, static_cast<uint32_t>(m_entries.size()));
    Put16(out, static_cast<uint32_t>(m_entries.size()));
    Put32(out, directorySize);
    Put32(out, directoryOffset);
    Put16(out, 0);
    return out;
}

// Writes beside the target and renames over it: a program reading the previous pack meanwhile never sees a
// half-written one, and a failed write leaves the previous pack as it was.
bool ZipWriter::Save(const std::string& path) const
{
    const std::string bytes = Bytes();
    const std::string temporary = path + ".saving";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.is_open())
        return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close so that a failed write or flush counts as failure; on any failure the
    // temporary file is removed and the target is left untouched.
    if (out && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}

} // namespace FileSystem
