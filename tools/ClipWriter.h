#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Makes Ogg Theora clips from pictures drawn by a callback, for the tests and the video benchmark.
namespace ClipWriter
{

enum class Chroma
{
    Sub420,
    Sub422,
    Full444
};

struct Options
{
    int32_t width = 64, height = 48; // any size: the encoder pads the frame to multiples of 16
    int32_t fpsNumerator = 25, fpsDenominator = 1;
    Chroma chroma = Chroma::Sub420;
    int32_t quality = 63;          // 0..63
    int32_t keyframeInterval = 64; // frames
    bool withOtherStream = false;  // adds a second logical stream (standing in for audio) the player skips
};

/// Fills `rgba` (width x height x 4 bytes, rows from the top) with picture number `frame`.
using Painter = std::function<void(int32_t frame, std::vector<uint8_t>& rgba)>;

/// The bytes of an Ogg file with `frames` pictures; false (and `error`) when the encoder refuses the options.
bool Write(const Options& options, int32_t frames, const Painter& paint, std::vector<uint8_t>& out, std::string& error);

/// A painter of one solid colour per frame, from `colours` (0xRRGGBB) in turn.
Painter SolidColours(const std::vector<uint32_t>& colours, int32_t width, int32_t height);

} // namespace ClipWriter
