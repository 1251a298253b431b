#pragma once

#include "platform/video/Frame.h"

#include <cstdint>

namespace VideoKit
{

/// One plane of 8-bit samples, rows `stride` bytes apart.
struct Plane
{
    const uint8_t* data = nullptr;
    int32_t stride = 0;
};

/// Where the picture lies in its planes and how its chroma is subsampled: each chroma plane has one sample for
/// 2^xShift luma samples across and 2^yShift down (shifts 0 or 1), counted from the planes' origin.
struct PictureLayout
{
    int32_t left = 0, top = 0; ///< the picture's first luma sample
    int32_t width = 0, height = 0;
    int xShift = 1, yShift = 1;
};

/// Turns the picture of Y, Cb and Cr planes (ITU-R BT.601, studio-range luma, as Theora defines its colour
/// spaces) into 4-byte pixels of `mode` with alpha 255, rows `stride` pixels apart from `out`. Uses the processor's
/// vector instructions where the build has them; every path gives the same bytes.
void ConvertYCbCr(const Plane (&planes)[3], const PictureLayout& layout, uint8_t* out, int32_t stride, OutputMode mode);

} // namespace VideoKit
