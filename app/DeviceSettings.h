#pragma once

class CSoundDevice;
struct SoundSettings;

// The sound device reads and writes a plain record; these move it to and from the settings manager:
// filled from the merged view before the device starts, stored back after it stops.
namespace DeviceSettings
{
void Fill(SoundSettings& settings);
void Store(const SoundSettings& settings);
/// The device's volumes and mute as they are now into the "app" domain, as Store puts them after the device
/// stopped: for volumes the player accepted, which must not wait for the shut-down.
void StoreVolumes(const CSoundDevice& device);
} // namespace DeviceSettings
