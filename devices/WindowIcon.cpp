/*
 * Turns an image in the system-files storage into a packed RGBA icon. ReadWindowIcon loads the
 * bytes and decodes them with CImageFactory. ConvertToRgba walks the rows by pitch, steps through
 * each row by BytesPerPixel, and lets PixelToRgba reorder each pixel into red, green, blue, alpha.
 * The high 16 bits of the format pick the channel layout, and the low 16 bits must say byte
 * components. The outputs are reset on entry and stay empty on every failure.
 */
#include "devices/WindowIcon.h"

#include "core/Log.h"
#include "devices/PixelFormat.h"
#include "resources/CImage.h"
#include "resources/CImageFactory.h"
#include "resources/SystemFilesStorage.h"

#include <memory>

namespace
{

const char* const kChannel = "engine.application.sdl";

// One pixel of a decoded image with byte components as red, green, blue, alpha.
void PixelToRgba(uint32_t kind, const uint8_t* in, uint8_t* out)
{
    switch (kind)
    {
    case PixelKindRGB:
        out[0] = in[0], out[1] = in[1], out[2] = in[2], out[3] = 255;
        break;
    case PixelKindRGBA:
        out[0] = in[0], out[1] = in[1], out[2] = in[2], out[3] = in[3];
        break;
    case PixelKindBGR:
        out[0] = in[2], out[1] = in[1], out[2] = in[0], out[3] = 255;
        break;
    case PixelKindBGRA:
        out[0] = in[2], out[1] = in[1], out[2] = in[0], out[3] = in[3];
        break;
    case PixelKindLuminance:
        out[0] = out[1] = out[2] = in[0], out[3] = 255;
        break;
    case PixelKindAlpha:
        out[0] = out[1] = out[2] = 255, out[3] = in[0];
        break;
    default: // luminance and alpha
        out[0] = out[1] = out[2] = in[0], out[3] = in[1];
        break;
    }
}

// 0 marks a kind with no known layout, which the caller refuses.
uint32_t BytesPerPixel(uint32_t kind)
{
    switch (kind)
    {
    case PixelKindRGB:
    case PixelKindBGR:
        return 3;
    case PixelKindRGBA:
    case PixelKindBGRA:
        return 4;
    case PixelKindLuminance:
    case PixelKindAlpha:
        return 1;
    case PixelKindLuminanceAlpha:
        return 2;
    default:
        return 0;
    }
}

/// The image's pixels as RGBA; false for a format without byte components or rows past the data.
bool ConvertToRgba(const CImageData& data, std::vector<uint8_t>& rgba)
{
    const uint32_t kind = data.GetFormat() >> 16;
    const uint32_t bytes = BytesPerPixel(kind);
    const uint32_t width = data.GetWidth(), height = data.GetHeight(), pitch = data.GetPitch();
    // The last row starts at pitch*(height-1) and needs width*bytes bytes, summed in 64 bits. For
    // example, 16x16 RGB with a pitch of 48 needs 48*15+48=768 bytes. height-1 cannot wrap,
    // because height==0 is refused earlier in the chain.
    if ((data.GetFormat() & 0xFFFF) != PixelComponentByte || bytes == 0 || !data.GetData() || width == 0 ||
        height == 0 || pitch < width * bytes ||
        uint64_t(pitch) * (height - 1) + uint64_t(width) * bytes > data.GetSize())
        return false;
    // The output has no row padding: a 16x16 icon takes 16*16*4=1024 bytes.
    rgba.resize(size_t(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y)
    {
        const uint8_t* row = data.GetData() + size_t(y) * pitch;
        for (uint32_t x = 0; x < width; ++x)
            PixelToRgba(kind, row + size_t(x) * bytes, &rgba[(size_t(y) * width + x) * 4]);
    }
    return true;
}

} // namespace

bool ReadWindowIcon(const std::string& name, std::vector<uint8_t>& rgba, int& width, int& height)
{
    rgba.clear();
    width = height = 0;
    if (name.empty())
        return false;
    uint32_t size = 0;
    const SystemFilesStorage* storage = SystemFilesStorage::Instance();
    // Storage that fails Test is treated like a missing file, with the same warning.
    std::unique_ptr<char[]> bytes = storage->Test() ? storage->LoadFile(name, &size) : nullptr;
    if (!bytes)
    {
        LogPrint(LOG_WARN, kChannel, "Window icon \"%s\" not set: it is not in the system files", name.c_str());
        return false;
    }
    CImagePtr image;
    if (!CImageFactory::Instance()->LoadImage(image, bytes.get(), size) || !image->GetData() ||
        !ConvertToRgba(*image->GetData(), rgba))
    {
        // Keeps the pixel output empty on this failure path too.
        rgba.clear();
        LogPrint(LOG_WARN, kChannel, "Window icon \"%s\" not set: it is not a readable image", name.c_str());
        return false;
    }
    // Width and height are set only on success, so they stay 0 after any failure.
    width = int(image->GetData()->GetWidth());
    height = int(image->GetData()->GetHeight());
    return true;
}
