/*
 * Converts colours between packed integer layouts and 0..1 float channels, and adjusts or compares
 * channels in place. Packing clamps each channel through Clamp01 and then floors it; FromPacked
 * unpacks raw bytes and relies on ClampNormalize for the scaling.
 */
#include "core/Color.h"

#include "core/Vector2.h"

#include <cmath>
#include <locale>
#include <ostream>

namespace
{
constexpr float kByteToUnit = 1.0f / 255.0f;

float Clamp01(float v)
{
    // NaN falls to 0 as well.
    if (!(v > 0.0f))
        return 0.0f;
    return v < 1.0f ? v : 1.0f;
}

uint32_t ToByte(float channel)
{
    // Floor, not round: 0.999 gives floor(254.745) = 254, and only exactly 1.0 reaches 255.
    return static_cast<uint32_t>(std::floor(Clamp01(channel) * 255.0f));
}

float NormalizeByte(float v)
{
    if (!(v > 0.0f))
        return 0.0f;
    // Exactly 255 lands here and gives 1.0, the same as dividing.
    if (v < 255.0f)
        return v * kByteToUnit;
    return 1.0f;
}
} // namespace

Color Color::FromPacked(uint32_t packed)
{
    // Channels enter as raw 0..255 values with alpha 0, so ClampNormalize divides them: 0x00FF8000
    // gives r 0, g 128/255, b 1.
    Color color(static_cast<float>(packed & 0xFFu), static_cast<float>((packed >> 8) & 0xFFu),
                static_cast<float>((packed >> 16) & 0xFFu), 0.0f);
    color.ClampNormalize();
    return color;
}

Color Color::FromARGB(uint32_t argb)
{
    return Color(static_cast<float>((argb >> 16) & 0xFFu) * kByteToUnit,
                 static_cast<float>((argb >> 8) & 0xFFu) * kByteToUnit, static_cast<float>(argb & 0xFFu) * kByteToUnit,
                 static_cast<float>((argb >> 24) & 0xFFu) * kByteToUnit);
}

uint32_t Color::ToARGB() const
{
    return ToByte(a) << 24 | ToByte(r) << 16 | ToByte(g) << 8 | ToByte(b);
}

void Color::Clamp()
{
    r = Clamp01(r);
    g = Clamp01(g);
    b = Clamp01(b);
    a = Clamp01(a);
}

void Color::ClampNormalize()
{
    r = NormalizeByte(r);
    g = NormalizeByte(g);
    b = NormalizeByte(b);
    a = NormalizeByte(a);
}

void Color::MakeInverse()
{
    r = 1.0f - r;
    g = 1.0f - g;
    b = 1.0f - b;
    a = 1.0f - a;
}

void Color::MakeReciprocal()
{
    r = 1.0f / r;
    g = 1.0f / g;
    b = 1.0f / b;
    a = 1.0f / a;
}

bool Color::Equals(const Color& other) const
{
    return GeometryDetail::NearlyEqual(r, other.r) && GeometryDetail::NearlyEqual(g, other.g) &&
           GeometryDetail::NearlyEqual(b, other.b) && GeometryDetail::NearlyEqual(a, other.a);
}

std::ostream& operator<<(std::ostream& stream, const Color& color)
{
    // A second stream on the same buffer takes the classic locale and fixed format, so the
    // caller's stream keeps its own settings.
    std::ostream out(stream.rdbuf());
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(6);
    out << "[color:" << color.r << ',' << color.g << ',' << color.b << ',' << color.a << ']';
    return stream;
}
