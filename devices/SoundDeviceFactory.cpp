/*
 * Starts and stops the one active sound device. StartSoundDevice tries an SDL_mixer device first
 * and, when it cannot be allocated or activated, falls back through ActivateDummy to a silent
 * dummy device; it returns false only when the dummy fails too. The active device lives behind
 * CSoundDevice::SetActiveDevice. StopSoundDevice stops playback, then replaces the active device
 * with null.
 */
#include "devices/SoundDeviceFactory.h"

#include "core/Log.h"
#include "devices/CDummySoundDevice.h"
#include "devices/CSDLMixerDevice.h"

#include <new>

namespace
{
const char* const kChannel = "engine.application.sdl";

// Makes the silent device the active one; false, with the reason logged, when even that fails.
bool ActivateDummy()
{
    // CreateDummySoundDevice has already logged an allocation failure, so this only returns false.
    CSoundDevice* dummy = CreateDummySoundDevice();
    if (!dummy)
        return false;
    if (!CSoundDevice::SetActiveDevice(dummy))
    {
        LogPrint(LOG_FATAL, kChannel, "Failed to initialize dummy sound device");
        return false;
    }
    return true;
}
} // namespace

CSoundDevice* CreateDummySoundDevice()
{
    CSoundDevice* device = new (std::nothrow) CDummySoundDevice();
    if (!device)
        LogPrint(LOG_FATAL, kChannel, "Failed to create dummy sound device. Not enough memory?");
    return device;
}

bool StartSoundDevice(SoundSettings* settings)
{
    // With nothrow, running out of memory gives null instead of an exception, which lets the
    // fallback below run.
    CSDLMixerDevice* mixer = new (std::nothrow) CSDLMixerDevice();
    if (!mixer)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to create SDL_mixer sound device. Will use dummy device.");
        if (!ActivateDummy())
            return false;
    }
    else
    {
        // The settings go to the mixer before SetActiveDevice, the call that can fail to bring the
        // device up; they may be null.
        mixer->SetSettings(settings);
        if (!CSoundDevice::SetActiveDevice(mixer))
        {
            LogPrint(LOG_FATAL, kChannel, "Failed to initialize sound device. Reverting to dummy...");
            if (!ActivateDummy())
                return false;
        }
    }
    LogPrint(LOG_TRACE, kChannel, "Sound subsystem initialized");
    return true;
}

void StopSoundDevice()
{
    // There is no device when none was started; StopAll runs while the device is still the active
    // one.
    if (CSoundDevice* device = CSoundDevice::GetActiveDevice())
        device->StopAll();
    CSoundDevice::SetActiveDevice(nullptr);
}
