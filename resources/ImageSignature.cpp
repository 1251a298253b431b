#include "resources/ImageSignature.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kPngHeaderEnd = 24; // signature, chunk length and type, width and height

uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

uint32_t BigEndian16(const uint8_t* p)
{
    return uint32_t(p[0]) << 8 | uint32_t(p[1]);
}

// The first chunk of a PNG file is its header: width and height as 32-bit big-endian numbers.
bool ReadPngSize(const uint8_t* bytes, size_t size, ImageFileInfo& info, const char*& problem)
{
    if (size < kPngHeaderEnd || std::memcmp(bytes + 12, "IHDR", 4) != 0)
    {
        problem = "PNG file without its header";
        return false;
    }
    info.width = BigEndian32(bytes + 16);
    info.height = BigEndian32(bytes + 20);
    return true;
}

// libpng reads a chunk that claims more than the file holds on past the end, where the image library's reader never
// comes back: every chunk, from the header to the end chunk, must lie within the file. What follows the end chunk is
// never read.
bool CheckPngChunks(const uint8_t* bytes, size_t size, const char*& problem)
{
    for (size_t at = sizeof kPngSignature;;)
    {
        if (at == size)
        {
            problem = "PNG file without its end chunk";
            return false;
        }
        // length, type, data, checksum
        if (size - at < 12 || BigEndian32(bytes + at) > size - at - 12)
        {
            problem = "PNG chunk running past the end of the file";
            return false;
        }
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0)
            return true;
        at += 12 + size_t(BigEndian32(bytes + at));
    }
}

bool IsFrameMarker(uint8_t marker)
{
    // SOF0 to SOF15, but for DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the JPEG segments up to the frame header, which holds the height and the width (16 bits each).
bool ReadJpegSize(const uint8_t* bytes, size_t size, ImageFileInfo& info, const char*& problem)
{
    size_t at = 2; // after the start-of-image marker
    while (at + 1 < size)
    {
        if (bytes[at] != 0xFF)
            break;
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) // fill byte before a marker
        {
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a segment
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            break; // image data or the end came before a frame header
        if (at + 2 > size)
            break;
        const size_t length = BigEndian16(bytes + at);
        if (length < 2)
            break;
        if (IsFrameMarker(marker))
        {
            if (length < 7 || at + 7 > size)
                break;
            info.height = BigEndian16(bytes + at + 3);
            info.width = BigEndian16(bytes + at + 5);
            return true;
        }
        at += length;
    }
    problem = "JPEG file without a frame header";
    return false;
}

// Where the next marker's code byte is, at or after `at`, or `size` when the file ends first. What lies between
// segments is passed over as the decoder passes over it on its way to a marker: a scan's compressed data with its
// stuffed FF 00 pairs, stray bytes, and the FF fill bytes before a marker's code.
size_t FindJpegMarker(const uint8_t* bytes, size_t size, size_t at)
{
    for (; at < size; ++at)
    {
        if (bytes[at] != 0xFF)
            continue;
        size_t code = at + 1;
        while (code < size && bytes[code] == 0xFF)
            ++code;
        if (code == size || bytes[code] != 0x00)
            return code;
        at = code; // a stuffed zero: data, not a marker
    }
    return size;
}

bool HasNoSegment(uint8_t marker)
{
    // TEM, the restart markers and the start of the image stand alone, without a length.
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// The decoder skips a segment it has no use for by its length, and one claiming more than the file holds sent it past
// the end of its buffer for good: every segment up to the end marker must lie within the file, its length included.
// A file that ends without an end marker, in compressed data or after a whole segment, is left to the decoder; what
// follows the end marker is never read.
bool CheckJpegSegments(const uint8_t* bytes, size_t size, const char*& problem)
{
    for (size_t at = 2;;)
    {
        const size_t code = FindJpegMarker(bytes, size, at);
        if (code == size || bytes[code] == 0xD9)
            return true;
        at = code + 1;
        if (HasNoSegment(bytes[code]))
            continue;
        if (size - at < 2 || BigEndian16(bytes + at) > size - at)
        {
            problem = "JPEG segment running past the end of the file";
            return false;
        }
        // A length below its own two bytes skips nothing more; the next marker is looked for from there.
        at += std::max<size_t>(BigEndian16(bytes + at), 2);
    }
}

} // namespace

bool IdentifyImageFile(const void* data, size_t size, ImageFileInfo& info, const char*& problem)
{
    info = ImageFileInfo();
    problem = nullptr;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!bytes)
        size = 0;
    if (size >= sizeof kPngSignature && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0)
        info.type = ImageFileType::Png;
    else if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        info.type = ImageFileType::Jpeg;
    else
    {
        problem = "not a PNG or JPEG file";
        return false;
    }
    const bool sized = info.type == ImageFileType::Png ? ReadPngSize(bytes, size, info, problem)
                                                       : ReadJpegSize(bytes, size, info, problem);
    if (!sized)
        return false;
    if (info.width == 0 || info.height == 0)
    {
        problem = "image without pixels";
        return false;
    }
    if (info.width > kMaxImageSide || info.height > kMaxImageSide ||
        uint64_t(info.width) * info.height > kMaxImagePixels)
    {
        problem = "image larger than 16384 pixels on a side or 64 million pixels";
        return false;
    }
    return info.type == ImageFileType::Png ? CheckPngChunks(bytes, size, problem)
                                           : CheckJpegSegments(bytes, size, problem);
}
