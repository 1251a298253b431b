/*
 * Provides two colour packings, a startup one with red in the low byte and an ARGB one, and keeps
 * a current table that the packing helpers read. Floats become bytes by flooring x times 255, and
 * bytes become floats by scaling by about 1/255. Also maps pixel formats with byte components to
 * D3D format numbers.
 */
#include "devices/ColorPacking.h"
#include "devices/PixelFormat.h"

#include <algorithm>
#include <cmath>

namespace
{

// floor(x * 255), keeping its low 8 bits; out-of-range and NaN inputs are clamped first so the
// conversion stays defined.
uint32_t Channel(float x)
{
    // Example: 1.0 gives 255 and 0.5 gives 127 (the floor of 127.5), which Unit turns back into
    // about 0.498.
    float scaled = std::floor(x * 255.0f);
    // NaN and very negative values become 0.
    if (!(scaled > -2147483648.0f))
        scaled = 0.0f;
    // Capped below the int32 limit so that the cast is defined; large values keep only their low
    // byte, so 1.5 gives floor 382 and byte 126.
    scaled = std::min(scaled, 2147483520.0f);
    return uint32_t(int32_t(scaled)) & 0xFFu;
}

float Unit(uint32_t byte)
{
    // 255 gives about 1.0000001, which the clamp brings down to 1.
    return std::clamp(float(byte & 0xFF) * 0.003921569f, 0.0f, 1.0f);
}

uint32_t PackStartup(float r, float g, float b, float a)
{
    return Channel(a) << 24 | Channel(b) << 16 | Channel(g) << 8 | Channel(r);
}

void UnpackStartup(uint32_t v, float rgba[4])
{
    rgba[0] = Unit(v), rgba[1] = Unit(v >> 8), rgba[2] = Unit(v >> 16), rgba[3] = Unit(v >> 24);
}

uint32_t BytesStartup(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return uint32_t(a) << 24 | uint32_t(b) << 16 | uint32_t(g) << 8 | r;
}

uint32_t PackArgb(float r, float g, float b, float a)
{
    return Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
}

void UnpackArgb(uint32_t v, float rgba[4])
{
    rgba[0] = Unit(v >> 16), rgba[1] = Unit(v >> 8), rgba[2] = Unit(v), rgba[3] = Unit(v >> 24);
}

uint32_t BytesArgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

const ColorPacking s_startup{&PackStartup, &UnpackStartup, &BytesStartup};
const ColorPacking s_argb{&PackArgb, &UnpackArgb, &BytesArgb};
// A mutable copy: SetColorPacking replaces it, which changes what every later PackColor,
// UnpackColor and PackBytes uses.
ColorPacking s_current = s_startup;

} // namespace

const ColorPacking& StartupColorPacking()
{
    return s_startup;
}

const ColorPacking& ArgbColorPacking()
{
    return s_argb;
}

const ColorPacking& CurrentColorPacking()
{
    return s_current;
}

void SetColorPacking(const ColorPacking& packing)
{
    s_current = packing;
}

bool PixelFormatToD3D(uint32_t format, uint32_t& d3dFormat)
{
    // Only formats whose low 16 bits name byte components are mapped; the kind comes from the high
    // 16 bits.
    if ((format & 0xFFFF) != PixelComponentByte)
        return false;
    switch (format >> 16)
    {
    case PixelKindRGB:
    // RGB and BGR map to the same number, as do RGBA and BGRA, so channel order is not told apart
    // here.
    case PixelKindBGR:
        d3dFormat = 20; // R8G8B8
        return true;
    case PixelKindRGBA:
    case PixelKindBGRA:
        d3dFormat = 21; // A8R8G8B8
        return true;
    case PixelKindLuminance:
        d3dFormat = 50; // L8
        return true;
    case PixelKindAlpha:
        d3dFormat = 28; // A8
        return true;
    case PixelKindLuminanceAlpha:
        d3dFormat = 51; // A8L8
        return true;
    default:
        // An unknown kind leaves d3dFormat untouched.
        return false;
    }
}
