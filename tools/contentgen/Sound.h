#pragma once

#include "Recipe.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ContentGen
{

// A mono sound mixed from the sound steps of a recipe: every tone or hiss is added at its start time, with a
// straight attack and release, and the sound grows to hold the last one. Written as a 16-bit PCM WAVE file.
class Sound
{
  public:
    explicit Sound(int rate);

    /// Runs one step of the "sound" kind (checked by the recipe reader).
    void Apply(const Step& step);
    /// The samples clamped to -1..1 as 16-bit little-endian PCM in a RIFF WAVE file (fmt, then data).
    std::vector<uint8_t> ToWave() const;

  private:
    /// The share of the volume at `t` seconds into a part of `duration` seconds.
    static float Envelope(float t, float duration, float attack, float release);
    /// The samples from `start` seconds on, for `duration` seconds, made room for.
    float* Span(float start, float duration, size_t& count);

    int m_rate;
    std::vector<float> m_samples;
};

/// Mixes every step of `output` and writes the WAVE file to `path`; false when it cannot be written.
bool WriteSound(const Output& output, const std::string& path);

} // namespace ContentGen
