#pragma once

#include <cstddef>
#include <cstdint>

// What an image file is, told from its leading bytes before any decoder sees it. Only PNG and JPEG reach
// the decoder, and only within the size limits: every other decoder the image library carries is a way for a
// few crafted bytes in a pack to crash, hang or exhaust memory.

enum class ImageFileType
{
    Unknown,
    Png,
    Jpeg
};

struct ImageFileInfo
{
    ImageFileType type = ImageFileType::Unknown;
    uint32_t width = 0;
    uint32_t height = 0;
};

/// Largest side, in pixels, of an image that is decoded.
constexpr uint32_t kMaxImageSide = 16384;
/// Largest number of pixels of an image that is decoded.
constexpr uint64_t kMaxImagePixels = 64ull * 1024 * 1024;

/// The type and size the file's header declares. False, with the reason (a static text) in `problem`, for a
/// type other than PNG or JPEG, a header too short or without a size, a size beyond the limits, a PNG file
/// whose chunks do not lie within it up to the end chunk, or a JPEG file with a segment running past its end.
bool IdentifyImageFile(const void* data, size_t size, ImageFileInfo& info, const char*& problem);
