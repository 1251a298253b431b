#pragma once

#include <cstdint>

// The packing of four-float colours into the 32-bit colours vertices carry. The table starts with
// red in the low byte and is replaced by the ARGB one when the graphics device initialises.
struct ColorPacking
{
    uint32_t (*pack)(float r, float g, float b, float a);
    void (*unpack)(uint32_t packed, float rgba[4]);
    uint32_t (*packBytes)(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
};

/// Alpha in bits 24-31, blue 16-23, green 8-15, red 0-7.
const ColorPacking& StartupColorPacking();
/// Alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
const ColorPacking& ArgbColorPacking();
const ColorPacking& CurrentColorPacking();
void SetColorPacking(const ColorPacking& packing);

/// Packs any colour with float members r, g, b, a in 0..1.
template <class C> uint32_t PackColor(const C& color)
{
    return CurrentColorPacking().pack(color.r, color.g, color.b, color.a);
}

/// Unpacks into any colour with float members r, g, b, a.
template <class C> void UnpackColor(uint32_t packed, C& color)
{
    float rgba[4];
    CurrentColorPacking().unpack(packed, rgba);
    color.r = rgba[0], color.g = rgba[1], color.b = rgba[2], color.a = rgba[3];
}

inline uint32_t PackBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return CurrentColorPacking().packBytes(r, g, b, a);
}
