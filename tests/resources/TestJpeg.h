#pragma once

#include "resources/CImageFactory.h"

#include <IL/il.h>

#include <cstdint>
#include <string>
#include <vector>

// Small JPEG files for tests, encoded by the image library under the process-wide image lock.
namespace TestJpeg
{

/// `rgb` holds width × height × 3 bytes, rows top first; an empty text when encoding fails.
inline std::string Encode(uint32_t width, uint32_t height, std::vector<uint8_t> rgb)
{
    CImageFactory* factory = CImageFactory::Instance(); // also initialises the library
    factory->Lock();
    const ILuint name = ilGenImage();
    ilBindImage(name);
    std::string bytes;
    if (ilTexImage(width, height, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, rgb.data()))
    {
        std::vector<uint8_t> out(64 * 1024 + rgb.size() * 2);
        const ILuint size = ilSaveL(IL_JPG, out.data(), ILuint(out.size()));
        bytes.assign(reinterpret_cast<const char*>(out.data()), size);
    }
    ilDeleteImage(name);
    factory->Unlock();
    return bytes;
}

} // namespace TestJpeg
