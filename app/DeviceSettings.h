#pragma once

struct SoundSettings;

// The sound device reads and writes a plain record; these move it to and from the settings manager:
// filled from the merged view before the device starts, stored back after it stops.
namespace DeviceSettings
{
void Fill(SoundSettings& settings);
void Store(const SoundSettings& settings);
} // namespace DeviceSettings
