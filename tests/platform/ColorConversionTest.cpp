/*
 * Checks VideoKit::ConvertYCbCr against a per-pixel reference for every mix of chroma layout,
 * width, picture offset, row order and output byte order. For each mix it fills three padded
 * planes with seeded random samples, converts a five-row picture into an output prefilled with
 * 0xCD, and compares every byte of every output row, including the padding past the width.
 * ExpectedPixel computes the wanted bytes from the luma sample and the chroma sample under it.
 * Planes hands out those samples through the same Plane pointers and signed strides the converter
 * reads.
 */
#include "platform/video/ColorConversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using VideoKit::OutputMode;
using VideoKit::PictureLayout;
using VideoKit::Plane;

namespace
{

uint8_t Clamp(int value)
{
    // Saturates to the byte range, so -5 gives 0 and 300 gives 255.
    return uint8_t(value < 0 ? 0 : value > 255 ? 255 : value);
}

/// The bytes a pixel must get: BT.601 with studio-range luma in 8-bit fixed point, rounded to nearest.
void ExpectedPixel(int y, int cb, int cr, OutputMode mode, uint8_t* pixel)
{
    // Adding 128 before the 8-bit shift rounds to nearest: black y=16, cb=cr=128 gives c=0 and all
    // channels (0+128)>>8=0, while white y=235 gives c=65262 and (65262+128)>>8=255.
    const int c = 298 * (y - 16), d = cb - 128, e = cr - 128;
    const uint8_t r = Clamp((c + 409 * e + 128) >> 8), g = Clamp((c - 100 * d - 208 * e + 128) >> 8),
                  b = Clamp((c + 516 * d + 128) >> 8);
    // RGBA puts red in the first byte and BGRA puts blue there; green and the opaque alpha sit in
    // the same bytes either way.
    pixel[0] = mode == OutputMode::RGBA ? r : b;
    pixel[1] = g;
    pixel[2] = mode == OutputMode::RGBA ? b : r;
    pixel[3] = 255;
}

// Three planes of random samples (every value from 0 to 255 turns up, so both clamps are reached), with the
// extremes of each in the first rows, stored top down or bottom up.
struct Planes
{
    Planes(int32_t width, int32_t height, int xShift, int yShift, bool bottomUp, uint32_t seed)
    {
        std::mt19937 random(seed);
        for (int p = 0; p < 3; ++p)
        {
            // Chroma sizes round up, so width 7 with xShift 1 gives (7+1)>>1=4 samples and the
            // last odd luma column still has one.
            const int32_t w = p == 0 ? width : (width + (1 << xShift) - 1) >> xShift;
            const int32_t h = p == 0 ? height : (height + (1 << yShift) - 1) >> yShift;
            stride[p] = w + 5; // rows longer than the samples, as decoders pad them
            rows[p] = h;
            samples[p].resize(size_t(stride[p]) * size_t(h));
            for (uint8_t& sample : samples[p])
                sample = uint8_t(random() & 0xFF);
            // The first stored row alternates 0 and 255 so extreme samples meet in adjacent
            // pixels; bottom up, that stored row is the last picture row.
            for (int32_t x = 0; x < w; ++x)
                samples[p][size_t(x)] = x % 2 ? 255 : 0;
        }
        for (int p = 0; p < 3; ++p)
        {
            // Bottom up: the first row is the last in memory and rows go back by the stride.
            const uint8_t* top = samples[p].data() + (bottomUp ? size_t(stride[p]) * size_t(rows[p] - 1) : 0);
            // A negative stride lets the same row arithmetic walk upward through memory from the
            // last stored row.
            planes[p] = {top, bottomUp ? -stride[p] : stride[p]};
        }
    }
    uint8_t At(int p, int32_t x, int32_t y) const
    {
        // The row index is widened to ptrdiff_t so a negative stride gives a signed offset rather
        // than a wrapped one.
        return planes[p].data[ptrdiff_t(y) * planes[p].stride + x];
    }

    std::vector<uint8_t> samples[3];
    int32_t stride[3] = {}, rows[3] = {};
    Plane planes[3];
};

TEST(ColorConversionTest, EveryLayoutOffsetAndWidthGivesTheDefinedBytesAndNothingPastTheRow)
{
    const struct
    {
        const char* name;
        int xShift, yShift;
    } layouts[] = {{"4:2:0", 1, 1}, {"4:2:2", 1, 0}, {"4:4:4", 0, 0}};
    // Widths below, at and past the vector blocks; odd offsets start the picture inside a shared chroma sample.
    const int32_t widths[] = {1, 7, 8, 9, 16, 17, 41};
    // Pairs are x then y; {1,1} starts the picture on an odd column and row, inside a chroma
    // sample shared with column 0 and row 0 in 4:2:0.
    const int32_t offsets[][2] = {{0, 0}, {1, 1}, {3, 2}};
    uint32_t seed = 1;
    for (const auto& layout : layouts)
        for (int32_t width : widths)
            for (const auto& offset : offsets)
                for (bool bottomUp : {false, true})
                    for (OutputMode mode : {OutputMode::RGBA, OutputMode::BGRA})
                    {
                        SCOPED_TRACE(std::string(layout.name) + " width " + std::to_string(width) + " at " +
                                     std::to_string(offset[0]) + ", " + std::to_string(offset[1]) +
                                     (bottomUp ? " bottom up" : "") + (mode == OutputMode::RGBA ? " RGBA" : " BGRA"));
                        // The output stride is three pixels wider than the picture, so twelve
                        // bytes per row must stay untouched.
                        const int32_t height = 5, stride = width + 3;
                        // The planes cover the offset plus the picture, and the seed changes per
                        // mix so each mix sees different but reproducible samples.
                        const Planes source(offset[0] + width, offset[1] + height, layout.xShift, layout.yShift,
                                            bottomUp, seed++);
                        PictureLayout picture;
                        picture.left = offset[0];
                        picture.top = offset[1];
                        picture.width = width;
                        picture.height = height;
                        picture.xShift = layout.xShift;
                        picture.yShift = layout.yShift;
                        // 0xCD marks bytes the converter must not write.
                        std::vector<uint8_t> out(size_t(stride) * size_t(height) * 4, 0xCD);
                        VideoKit::ConvertYCbCr(source.planes, picture, out.data(), stride, mode);

                        int wrong = 0;
                        // Both loops stop after three wrong pixels to keep a broken conversion
                        // from flooding the output.
                        for (int32_t y = 0; y < height && wrong < 3; ++y)
                            for (int32_t x = 0; x < stride && wrong < 3; ++x)
                            {
                                uint8_t want[4] = {0xCD, 0xCD, 0xCD, 0xCD};
                                // Past the picture width the wanted bytes stay 0xCD, catching
                                // writes into the row padding.
                                if (x < width)
                                {
                                    // lx and ly are plane coordinates; in 4:2:0 at offset {1,1},
                                    // output x=0 reads luma column 1 and chroma column 1>>1=0.
                                    const int32_t lx = offset[0] + x, ly = offset[1] + y;
                                    ExpectedPixel(source.At(0, lx, ly),
                                                  source.At(1, lx >> layout.xShift, ly >> layout.yShift),
                                                  source.At(2, lx >> layout.xShift, ly >> layout.yShift), mode, want);
                                }
                                const uint8_t* got = &out[(size_t(y) * size_t(stride) + size_t(x)) * 4];
                                for (int c = 0; c < 4; ++c)
                                    if (got[c] != want[c])
                                    {
                                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") byte " << c << " is "
                                                      << int(got[c]) << ", expected " << int(want[c]);
                                        ++wrong;
                                        // One report per pixel, so a pixel counts once toward the
                                        // limit of three.
                                        break;
                                    }
                            }
                    }
}

} // namespace
