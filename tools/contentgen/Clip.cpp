/*
 * Draws the clip's picture from its image steps, then has ClipWriter encode a fade-in from black
 * over the header's frame count, and writes the encoded bytes to the path, truncating any existing
 * file.
 */
#include "Clip.h"

#include "Picture.h"
#include "tools/ClipWriter.h"

#include <cstdio>
#include <fstream>
#include <vector>

namespace ContentGen
{

bool WriteClip(const Output& output, const std::string& path)
{
    Picture picture(int(output.header[0]), int(output.header[1]));
    for (const Step& step : output.steps)
        picture.Apply(step);
    const std::vector<uint8_t> pixels = picture.ToBytes();
    const int frames = int(output.header[2]);

    ClipWriter::Options options;
    options.width = picture.Width();
    options.height = picture.Height();
    options.quality = 48;
    options.keyframeInterval = 32;
    const ClipWriter::Painter paint = [&](int32_t frame, std::vector<uint8_t>& rgba) {
        // Integer arithmetic, so the same recipe gives the same bytes everywhere.
        const uint32_t strength = uint32_t(frame + 1) * 255u / uint32_t(frames);
        // The strength runs from 255/frames at frame 0 up to 255 at the last frame. For example,
        // with 10 frames, frame 0 gets 25 and frame 9 gets 255.
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        {
            const uint32_t alpha = pixels[i + 3];
            // Each channel is multiplied by its alpha first, so transparent parts come out black,
            // and then by the strength. For example, 200 at alpha 128 and full strength gives
            // 200*128/255 = 100.
            for (size_t c = 0; c < 3; ++c)
                rgba[i + c] = uint8_t(pixels[i + c] * alpha / 255u * strength / 255u);
            rgba[i + 3] = 255;
        }
    };
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ClipWriter::Write(options, frames, paint, bytes, error))
    {
        std::fprintf(stderr, "contentgen: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    // The stream's state after close is false if the open, the write or the close failed.
    return static_cast<bool>(out);
}

} // namespace ContentGen
