#pragma once

struct GraphicsSettings;
struct SoundSettings;

// The devices read and write plain records; these move the records to and from the settings manager:
// filled from the merged view before a device starts, stored back after it stops.
namespace DeviceSettings
{
void Fill(GraphicsSettings& settings);
void Store(const GraphicsSettings& settings);
void Fill(SoundSettings& settings);
void Store(const SoundSettings& settings);
} // namespace DeviceSettings
