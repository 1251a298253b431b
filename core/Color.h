#pragma once

#include <cstdint>
#include <iosfwd>

// An RGBA colour of four floats, normally each in 0..1.
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha)
    {
    }

    /// Red from bits 0-7, green 8-15, blue 16-23, each divided by 255; alpha 0 (the top byte is ignored).
    static Color FromPacked(uint32_t packed);
    /// Alpha from bits 24-31, red 16-23, green 8-15, blue 0-7, each divided by 255.
    static Color FromARGB(uint32_t argb);
    /// A << 24 | R << 16 | G << 8 | B, each byte floor(channel × 255) after clamping the channel to 0..1.
    uint32_t ToARGB() const;

    /// Each channel clamped to 0..1.
    void Clamp();
    /// Each channel read as a 0..255 value: ≤ 0 gives 0, below 255 is divided by 255, otherwise 1.
    void ClampNormalize();
    /// Each channel c becomes 1 − c.
    void MakeInverse();
    /// Each channel c becomes 1 / c.
    void MakeReciprocal();

    /// Every channel within 2^-23.
    bool Equals(const Color& other) const;
    friend bool operator==(const Color& x, const Color& y)
    {
        return x.Equals(y);
    }
    friend bool operator!=(const Color& x, const Color& y)
    {
        return !x.Equals(y);
    }
};

/// The scripts' text form "[color:r,g,b,a]", fixed notation with six decimals.
std::ostream& operator<<(std::ostream& stream, const Color& color);
