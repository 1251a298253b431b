/*
 * Synthesises mono audio from a recipe's sound steps and packs it as a 16-bit PCM WAV file. Each
 * step adds into a shared float buffer at its start time, and Span grows that buffer with silence
 * as needed, so overlapping steps mix by summing. Tone sweeps a wave's frequency linearly, and
 * hiss adds seeded white noise. Both are shaped by a linear attack and release envelope. ToWave
 * clamps the sum and writes the RIFF header and samples in little-endian order.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ContentGen
{
namespace
{

constexpr double kTwoPi = 6.283185307179586;

// Little-endian, low byte first, as the WAV format requires.
void PutU16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value & 0xFF));
    out.push_back(uint8_t((value >> 8) & 0xFF));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    // Byte by byte: a range insert into the reserved, still empty vector draws a false overflow warning from
    // GCC 12 in release builds.
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(tag[i]));
}

/// One period of a wave at phase 0..1.
float Wave(const std::string& shape, double phase)
{
    if (shape == "square")
        return phase < 0.5 ? 1.0f : -1.0f;
    if (shape == "triangle")
        return float(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    if (shape == "saw")
        return float(2.0 * phase - 1.0);
    // Any other shape name gives a sine.
    return float(std::sin(kTwoPi * phase));
}

} // namespace

Sound::Sound(int rate) : m_rate(rate)
{
}

float Sound::Envelope(float t, float duration, float attack, float release)
{
    float level = 1.0f;
    // Both ramps can apply at once, and the lower level wins. For example, with duration 1, attack
    // 0.6 and release 0.6, t = 0.5 gives about 0.833 from both.
    if (attack > 0.0f && t < attack)
        level = std::min(level, t / attack);
    if (release > 0.0f && duration - t < release)
        level = std::min(level, std::max(duration - t, 0.0f) / release);
    return level;
}

float* Sound::Span(float start, float duration, size_t& count)
{
    // Start and duration are rounded to whole samples separately. At 8000 Hz, a start of 0.5 s and
    // a duration of 0.25 s cover samples 4000 to 5999.
    const size_t first = size_t(std::lround(double(start) * m_rate));
    count = size_t(std::lround(double(duration) * m_rate));
    // The buffer only ever grows, filled with zeros, so later steps add onto earlier ones. The
    // returned pointer is valid only until the next resize.
    if (m_samples.size() < first + count)
        m_samples.resize(first + count, 0.0f);
    return m_samples.data() + first;
}

void Sound::Apply(const Step& step)
{
    auto n = [&](size_t i) { return float(step.args[i].number); };
    size_t count = 0;
    if (step.name == "tone")
    {
        const float duration = n(1), from = n(2), to = n(3), volume = n(4), attack = n(5), release = n(6);
        // The optional eighth argument picks the wave; without it the tone is a sine.
        const std::string shape = step.args.size() > 7 ? step.args[7].word : "sine";
        float* samples = Span(n(0), duration, count);
        double phase = 0.0;
        for (size_t i = 0; i < count; ++i)
        {
            const float t = float(double(i) / m_rate);
            samples[i] += Wave(shape, phase) * volume * Envelope(t, duration, attack, release);
            // The frequency moves linearly from "from" toward "to" over the span. The phase
            // advances by frequency over rate each sample and wraps to 0..1, so the sweep has no
            // jumps.
            const double frequency = from + (to - from) * (double(i) / double(count));
            phase = std::fmod(phase + frequency / m_rate, 1.0);
        }
    }
    else if (step.name == "hiss")
    {
        const float duration = n(1), volume = n(3), attack = n(4), release = n(5);
        // Uses the same linear congruential step and scaling as the picture's Sequence, giving
        // values from -1 to just under 1.
        uint32_t state = uint32_t(step.args[2].number);
        float* samples = Span(n(0), duration, count);
        for (size_t i = 0; i < count; ++i)
        {
            state = state * 1664525u + 1013904223u;
            const float white = float(state >> 8) / float(1u << 23) - 1.0f;
            const float t = float(double(i) / m_rate);
            samples[i] += white * volume * Envelope(t, duration, attack, release);
        }
    }
}

std::vector<uint8_t> Sound::ToWave() const
{
    // Two bytes per mono 16-bit sample. The RIFF size counts the 36 header bytes after the size
    // field, plus the data.
    const uint32_t dataBytes = uint32_t(m_samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, uint32_t(m_rate));
    // The byte rate is the sample rate times 2 bytes, followed by block align 2 and 16 bits per
    // sample.
    PutU32(out, uint32_t(m_rate) * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float sample : m_samples)
    {
        // Clamped to -1..1 and scaled by 32767: 0.5 gives 16383.5, which rounds to 16384. The
        // casts through int16_t and uint16_t keep the two's-complement bits.
        const long value = std::lround(double(std::clamp(sample, -1.0f, 1.0f)) * 32767.0);
        PutU16(out, uint32_t(uint16_t(int16_t(value))));
    }
    return out;
}

bool WriteSound(const Output& output, const std::string& path)
{
    Sound sound(int(output.header[0]));
    for (const Step& step : output.steps)
        sound.Apply(step);
    const std::vector<uint8_t> bytes = sound.ToWave();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose runs even after a short write, and a failed close also makes the result false.
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

} // namespace ContentGen
