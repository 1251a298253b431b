/*
 * Helpers for comparing rendered frames with reference images. LoadPng reads a file through DevIL
 * into RGBA bytes, top row first. CountDifferences counts pixels whose colour differs beyond a
 * tolerance. UncheckedAllocations switches the leak checker off for its lifetime, but only when
 * the sanitizer runtime is linked in.
 */
#include "tests/support/GoldenImage.h"

#include <IL/il.h>

#include <cstdlib>

// Present only in sanitizer builds.
extern "C" void __lsan_disable() __attribute__((weak));
// Weak declarations resolve to null when the sanitizer runtime is absent, so the constructor and
// destructor test them before calling.
extern "C" void __lsan_enable() __attribute__((weak));

namespace TestSupport
{

bool LoadPng(const std::string& path, Frame& frame)
{
    ilInit();
    ilEnable(IL_ORIGIN_SET);
    // An upper-left origin makes the first row of the returned data the top row, as Frame expects.
    ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
    ILuint image = ilGenImage();
    ilBindImage(image);
    // Converting to 8-bit RGBA gives 4 bytes per pixel whatever the file stores, which is why the
    // copy below takes width × height × 4 bytes.
    const bool ok = ilLoadImage(path.c_str()) && ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE);
    if (ok)
    {
        frame.width = ilGetInteger(IL_IMAGE_WIDTH);
        frame.height = ilGetInteger(IL_IMAGE_HEIGHT);
        const ILubyte* data = ilGetData();
        frame.rgba.assign(data, data + size_t(frame.width) * size_t(frame.height) * 4);
    }
    // The image is deleted on both paths; on failure the frame is left untouched.
    ilDeleteImage(image);
    return ok;
}

int CountDifferences(const Frame& a, const Frame& b, int tolerance)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    int differing = 0;
    // Alpha is ignored, since only channels 0–2 are compared. The break counts a pixel once,
    // however many channels differ: with tolerance 2, red 10 against 13 counts it.
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > tolerance)
            {
                ++differing;
                break;
            }
    return differing;
}

UncheckedAllocations::UncheckedAllocations()
{
    if (__lsan_disable)
        __lsan_disable();
}

UncheckedAllocations::~UncheckedAllocations()
{
    if (__lsan_enable)
        __lsan_enable();
}

} // namespace TestSupport
