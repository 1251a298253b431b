#pragma once

#include <cstdint>
#include <optional>

// The "sound" settings section as the sound device reads and writes it. The settings system owns the
// real section; until it hands the device its own view, the application fills this record and the
// device reads from and writes to it. An empty field is a key missing or not of its type.
struct SoundSettings
{
    bool sectionPresent = false; ///< false: the section is missing and reading takes nothing

    // Device parameters, written to the "system" domain (they last only for the run).
    std::optional<uint32_t> sampleRate;     // "sampleRate"
    std::optional<uint32_t> masterChannels; // "masterChannels"
    std::optional<uint32_t> buffer;         // "buffer"
    std::optional<uint32_t> mixChannels;    // "mixChannels"
    std::optional<uint32_t> format;         // "format"

    // Volumes, written to the "app" domain (kept in the user's settings file).
    std::optional<float> volumeSound;  // "volume-sound"
    std::optional<float> volumeMusic;  // "volume-music"
    std::optional<float> volumeMaster; // "volume-master"
    std::optional<bool> volumeMute;    // "volume-mute"
};
