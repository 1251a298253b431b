#pragma once

#include <cstdint>

// Engine pixel formats: kind << 16 | component type.
enum PixelFormatKind : uint32_t
{
    PixelKindRGB = 1,
    PixelKindRGBA = 2,
    PixelKindBGR = 3,
    PixelKindBGRA = 4,
    PixelKindLuminance = 5,
    PixelKindAlpha = 6,
    PixelKindLuminanceAlpha = 7
};

enum PixelComponentType : uint32_t
{
    PixelComponentFloat = 1,
    PixelComponentByte = 2,
    PixelComponentShort = 3,
    PixelComponentInt = 4
};

constexpr uint32_t MakePixelFormat(uint32_t kind, uint32_t component)
{
    return kind << 16 | component;
}

/// The format of every created texture and every lock request: RGBA bytes.
constexpr uint32_t kPixelFormatRGBA8 = MakePixelFormat(PixelKindRGBA, PixelComponentByte); // 131074

/// The Direct3D 9 format code of an engine format with byte components; false (out untouched) otherwise.
bool PixelFormatToD3D(uint32_t format, uint32_t& d3dFormat);

// The preferred channel order of decoded images (GetPreferredChannelOrder, SetPreferredChannelOrder) is
// kept with the images, in resources/CImage.h, which the loader threads read.
