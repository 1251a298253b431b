/*
 * Rasterises recipe image steps into a float RGBA buffer and turns it into bytes or a PNG. Apply
 * picks a shape by step name and hands Shape a bounding box, an inside test and a colour function.
 * Shape counts sub-pixel hits per pixel, and Blend composites the colour over the pixel with its
 * alpha scaled by that coverage. Noise shifts colour channels using a seeded sequence.
 * WritePicture sizes a picture from the header's width and height, applies the steps in order and
 * saves the bytes through GL::WritePng.
 */
#include "Picture.h"

#include "platform/gl/GLDriver.h"

#include <algorithm>
#include <cmath>

namespace ContentGen
{
namespace
{

constexpr int kSamples = 4;
constexpr float kPi = 3.14159265358979f;

Colour Mix(const Colour& a, const Colour& b, float t)
{
    // Linear in every channel, alpha included: t = 0 gives a, t = 1 gives b, and t = 0.5 gives the
    // midpoint.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float Distance(float x0, float y0, float x1, float y1)
{
    return std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
}

/// Distance from (px, py) to the segment (x0, y0)-(x1, y1).
float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1)
{
    const float dx = x1 - x0, dy = y1 - y0;
    const float length2 = dx * dx + dy * dy;
    // t is the point's projection onto the segment, as a share of the segment's length. A
    // zero-length segment uses t = 0, so the distance is measured to its start point.
    float t = length2 > 0.0f ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0.0f;
    // Clamping picks the nearest point on the segment rather than on the infinite line, so a point
    // beyond (x1, y1) measures to (x1, y1).
    t = std::clamp(t, 0.0f, 1.0f);
    return Distance(px, py, x0 + t * dx, y0 + t * dy);
}

/// Degrees brought into 0 <= d < 360.
float Wrap(float degrees)
{
    // fmod keeps the sign of its argument, so -90 stays -90 here and is moved to 270 below.
    float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

// The generator of the noise step: a 32-bit linear congruential sequence, the same everywhere.
class Sequence
{
  public:
    explicit Sequence(uint32_t seed) : m_state(seed)
    {
    }
    /// -1..1.
    float Next()
    {
        // Unsigned arithmetic wraps modulo 2^32, so the sequence is defined for every seed.
        m_state = m_state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 give 0 up to just under 2, and subtracting 1 shifts this
        // to -1 up to just under 1.
        return float(m_state >> 8) / float(1u << 23) - 1.0f;
    }

  private:
    uint32_t m_state;
};

} // namespace

Picture::Picture(int width, int height)
    : m_width(width), m_height(height), m_pixels(size_t(width) * size_t(height), Colour{})
{
}

void Picture::Blend(int x, int y, const Colour& colour, float coverage)
{
    // The index is row-major, so x and y must lie inside the picture; Shape guarantees this by
    // clipping its box.
    Colour& dst = m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
    const float sa = colour.a * coverage;
    // Zero coverage or a fully transparent colour leaves the pixel as it is. This also keeps outA
    // above zero for the division below.
    if (sa <= 0.0f)
        return;
    // Source-over with straight alpha: the channels are weighted by their alphas and divided by
    // the result's alpha. For example, half-alpha red over opaque blue gives alpha 1 and colour
    // (0.5, 0, 0.5).
    const float outA = sa + dst.a * (1.0f - sa);
    auto channel = [&](float s, float d) { return (s * sa + d * dst.a * (1.0f - sa)) / outA; };
    dst = Colour{channel(colour.r, dst.r), channel(colour.g, dst.g), channel(colour.b, dst.b), outA};
}

template <class Inside, class ColourAt>
void Picture::Shape(float x0, float y0, float x1, float y1, Inside inside, ColourAt colourAt)
{
    // The box is widened to whole pixels and clipped to the picture. A box partly or wholly
    // outside the picture therefore visits only pixels that exist, and an empty range skips the
    // loops.
    const int left = std::max(0, int(std::floor(x0))), top = std::max(0, int(std::floor(y0)));
    const int right = std::min(m_width - 1, int(std::ceil(x1))), bottom = std::min(m_height - 1, int(std::ceil(y1)));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
        {
            int hits = 0;
            // The sample points sit at the centres of a kSamples-by-kSamples grid inside the
            // pixel, at offsets 0.125, 0.375, 0.625 and 0.875.
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inside(float(x) + (float(sx) + 0.5f) / kSamples, float(y) + (float(sy) + 0.5f) / kSamples)
                                ? 1
                                : 0;
            // Coverage is hits over 16, so a pixel with 8 samples inside gets the colour at half
            // its alpha. The colour itself is taken only at the pixel centre.
            if (hits > 0)
                Blend(x, y, colourAt(float(x) + 0.5f, float(y) + 0.5f), float(hits) / float(kSamples * kSamples));
        }
}

void Picture::Apply(const Step& step)
{
    // The indexes follow the argument layout of each step's entry in the recipe table.
    auto n = [&](size_t i) { return float(step.args[i].number); };
    auto c = [&](size_t i) { return step.args[i].colour; };
    const float w = float(m_width), h = float(m_height);
    if (step.name == "fill")
    {
        const Colour colour = c(0);
        Shape(
            0, 0, w, h, [](float, float) { return true; }, [&](float, float) { return colour; });
    }
    else if (step.name == "gradient")
    {
        // Any word other than "vertical" blends along x.
        const bool vertical = step.args[0].word == "vertical";
        const Colour from = c(1), to = c(2);
        Shape(
            0, 0, w, h, [](float, float) { return true; },
            [&](float x, float y) { return Mix(from, to, vertical ? y / h : x / w); });
    }
    else if (step.name == "circle" || step.name == "radial")
    {
        const float cx = n(0), cy = n(1), r = n(2);
        // A circle uses the same colour as both inner and outer, so its Mix is flat. A radial step
        // blends outward from the centre and reaches the outer colour at distance r.
        const Colour inner = c(3), outer = step.name == "radial" ? c(4) : c(3);
        Shape(
            cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return Distance(x, y, cx, cy) <= r; },
            [&](float x, float y) { return Mix(inner, outer, std::min(Distance(x, y, cx, cy) / r, 1.0f)); });
    }
    else if (step.name == "ring")
    {
        const float cx = n(0), cy = n(1), r0 = n(2), r1 = n(3);
        const Colour colour = c(4);
        Shape(
            cx - r1, cy - r1, cx + r1, cy + r1,
            [&](float x, float y) {
                const float d = Distance(x, y, cx, cy);
                return d >= r0 && d <= r1;
            },
            [&](float, float) { return colour; });
    }
    else if (step.name == "line")
    {
        const float x0 = n(0), y0 = n(1), x1 = n(2), y1 = n(3), half = n(4) / 2;
        const Colour colour = c(5);
        Shape(
            std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half, std::max(y0, y1) + half,
            [&](float x, float y) { return SegmentDistance(x, y, x0, y0, x1, y1) <= half; },
            [&](float, float) { return colour; });
    }
    else if (step.name == "arc")
    {
        const float cx = n(0), cy = n(1), r = n(2), half = n(3) / 2;
        // A span of 360 degrees or more, in either direction, draws the full ring. Otherwise the
        // sweep is end minus start wrapped into 0..360: 350 to 10 gives 20 degrees, and 90 to 0
        // gives 270.
        const float start = Wrap(n(4)), sweep = std::fabs(n(5) - n(4)) >= 360.0f ? 360.0f : Wrap(n(5) - n(4));
        const Colour colour = c(6);
        Shape(
            cx - r - half, cy - r - half, cx + r + half, cy + r + half,
            [&](float x, float y) {
                // A sample must lie within half the width of the circle of radius r before its
                // angle is tested.
                if (std::fabs(Distance(x, y, cx, cy) - r) > half)
                    return false;
                // The angle is taken relative to start and wrapped, so a sample lies on the arc
                // when it is no more than sweep degrees past start.
                const float angle = Wrap(std::atan2(y - cy, x - cx) * 180.0f / kPi - start);
                return sweep >= 360.0f || angle <= sweep;
            },
            [&](float, float) { return colour; });
    }
    else if (step.name == "noise")
        Noise(uint32_t(step.args[0].number), n(1) / 255.0f);
}

void Picture::Noise(uint32_t seed, float amount)
{
    Sequence sequence(seed);
    for (Colour& pixel : m_pixels)
    {
        // Three draws a pixel whatever it holds, so that a pixel's noise does not depend on the others.
        const float dr = sequence.Next() * amount, dg = sequence.Next() * amount, db = sequence.Next() * amount;
        // Pixels with no alpha keep their colour, and ToBytes writes them as black anyway.
        if (pixel.a <= 0.0f)
            continue;
        // The result is clamped to 0..1. The amount is the step's 0..255 value over 255, so an
        // amount of 51 shifts each channel by up to 0.2 either way.
        pixel.r = std::clamp(pixel.r + dr, 0.0f, 1.0f);
        pixel.g = std::clamp(pixel.g + dg, 0.0f, 1.0f);
        pixel.b = std::clamp(pixel.b + db, 0.0f, 1.0f);
    }
}

std::vector<uint8_t> Picture::ToBytes() const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(m_pixels.size() * 4);
    // The value is clamped, then rounded to the nearest byte: 0.5 gives 127.5, which rounds away
    // from zero to 128.
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const Colour& pixel : m_pixels)
    {
        // Fully transparent pixels are written as transparent black, whatever colour was blended at no alpha.
        const bool clear = byte(pixel.a) == 0;
        bytes.push_back(clear ? 0 : byte(pixel.r));
        bytes.push_back(clear ? 0 : byte(pixel.g));
        bytes.push_back(clear ? 0 : byte(pixel.b));
        bytes.push_back(byte(pixel.a));
    }
    return bytes;
}

bool WritePicture(const Output& output, const std::string& path)
{
    Picture picture(int(output.header[0]), int(output.header[1]));
    for (const Step& step : output.steps)
        picture.Apply(step);
    const std::vector<uint8_t> bytes = picture.ToBytes();
    // The result is whatever GL::WritePng reports.
    return GL::WritePng(path, bytes.data(), picture.Width(), picture.Height());
}

} // namespace ContentGen
