/*
 * Encodes a tightly packed 8-bit RGBA image, width × height × 4 bytes with no row padding, as a
 * PNG file. Each row gets a leading filter byte, and the rows are deflated together by zlib. The
 * result is framed by the signature and IHDR, IDAT and IEND chunks, and the whole file is built in
 * memory before one write.
 */
#include "platform/gl/GLDriver.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace GL
{

namespace
{

// PNG stores integers most significant byte first: 300 becomes 00 00 01 2C.
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutU32(out, uint32_t(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the chunk type and data but not the length, which is why it starts at
    // `start`.
    uLong crc = crc32(0L, out.data() + start, uInt(out.size() - start));
    PutU32(out, uint32_t(crc));
}

} // namespace

bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0)
        return false;
    // Each row starts with filter type 0 (none).
    size_t rowBytes = size_t(width) * 4;
    std::vector<uint8_t> raw;
    // Each row is one filter byte plus width × 4 bytes, so a 2×2 image gives 2 × 9 = 18 raw bytes.
    raw.reserve((rowBytes + 1) * size_t(height));
    for (int y = 0; y < height; ++y)
    {
        raw.push_back(0);
        raw.insert(raw.end(), rgba + size_t(y) * rowBytes, rgba + size_t(y + 1) * rowBytes);
    }
    // compressBound is the worst-case size; compress2 overwrites packedSize with the real length,
    // which the resize below keeps.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, uint32_t(width));
    PutU32(header, uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, deflate, no filter variants, no interlace
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // The file is closed even when the write fell short, and only both succeeding gives true.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

} // namespace GL
