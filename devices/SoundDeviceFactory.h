#pragma once

struct SoundSettings;
class CSoundDevice;

/// A new dummy sound device, or null when it cannot be allocated (logged).
CSoundDevice* CreateDummySoundDevice();

/// Start-up of the sound: activates the SDL_mixer device and falls back to the dummy device when it
/// cannot be created or initialised, logging why. `settings` (not owned, may be null) is the "sound"
/// section the SDL_mixer device reads and writes back. False only when not even the dummy works.
bool StartSoundDevice(SoundSettings* settings);

/// Shut-down of the sound: stops everything, then shuts down and deletes the active device.
void StopSoundDevice();
