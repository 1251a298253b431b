/*
 * Builds PNG files in memory. Each row gets a leading filter byte, all rows are compressed
 * together with zlib, and the result is wrapped in IHDR, optional PLTE, IDAT and IEND chunks, with
 * lengths and CRCs written big-endian by Put32.
 */
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

// Small PNG files for tests: 8-bit RGB (colour type 2), RGBA (6) or palette (3) pixels, rows top first.
namespace TestPng
{

inline void Put32(std::string& out, uint32_t value)
{
    // Writes the most significant byte first; for example, 300 becomes 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

inline void Chunk(std::string& out, const char* type, const std::string& data)
{
    Put32(out, static_cast<uint32_t>(data.size()));
    // The CRC covers the four-letter type and the data, but not the length written before them.
    const std::string body = std::string(type, 4) + data;
    out += body;
    Put32(out, static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(body.data()),
                                           static_cast<uInt>(body.size()))));
}

/// `pixels` holds width × height × channels bytes (channels 3 for type 2, 4 for type 6, 1 for type 3).
inline std::string Encode(uint32_t width, uint32_t height, int colourType, const std::vector<uint8_t>& pixels,
                          const std::vector<uint8_t>& palette = {})
{
    // Any colour type other than 2 or 6 is read as one byte per pixel.
    const uint32_t channels = colourType == 2 ? 3 : colourType == 6 ? 4 : 1;
    std::string raw;
    for (uint32_t y = 0; y < height; ++y)
    {
        raw.push_back('\0'); // no filter
        raw.append(reinterpret_cast<const char*>(pixels.data()) + y * width * channels, width * channels);
    }
    // compressBound gives room for the worst case; the buffer is then trimmed to the size that
    // compress reports.
    std::string packed(compressBound(static_cast<uLong>(raw.size())), '\0');
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(packedSize);

    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    Put32(header, width);
    Put32(header, height);
    // Bit depth 8, then the colour type, followed by zero compression, filter and interlace
    // fields.
    header += std::string{8, static_cast<char>(colourType), 0, 0, 0};
    Chunk(out, "IHDR", header);
    // A palette chunk is written only for type 3, and its bytes are taken as given.
    if (colourType == 3)
        Chunk(out, "PLTE", std::string(palette.begin(), palette.end()));
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", "");
    return out;
}

} // namespace TestPng
