#include "devices/SoundDeviceFactory.h"

#include "core/Log.h"
#include "devices/CDummySoundDevice.h"
#include "devices/CSDLMixerDevice.h"

#include <new>

namespace
{
const char* const kChannel = "engine.application.sdl";
}

CSoundDevice* CreateDummySoundDevice()
{
    CSoundDevice* device = new (std::nothrow) CDummySoundDevice();
    if (!device)
        LogPrint(LOG_FATAL, kChannel, "Failed to create dummy sound device. Not enough memory?");
    return device;
}

bool StartSoundDevice(SoundSettings* settings)
{
    CSDLMixerDevice* mixer = new (std::nothrow) CSDLMixerDevice();
    bool dummy = false;
    CSoundDevice* device = mixer;
    if (mixer)
        mixer->SetSettings(settings);
    else
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to create SDL_mixer sound device. Will use dummy device.");
        device = CreateDummySoundDevice();
        if (!device)
            return false;
        dummy = true;
    }
    if (!CSoundDevice::SetActiveDevice(device))
    {
        if (dummy)
        {
            LogPrint(LOG_FATAL, kChannel, "Failed to initialize dummy sound device");
            return false;
        }
        LogPrint(LOG_FATAL, kChannel, "Failed to initialize sound device. Reverting to dummy...");
        device = CreateDummySoundDevice();
        if (!device)
            return false;
        if (!CSoundDevice::SetActiveDevice(device))
        {
            LogPrint(LOG_FATAL, kChannel, "Failed to initialize dummy sound device");
            return false;
        }
    }
    LogPrint(LOG_TRACE, kChannel, "Sound subsystem initialized");
    return true;
}

void StopSoundDevice()
{
    if (CSoundDevice* device = CSoundDevice::GetActiveDevice())
        device->StopAll();
    CSoundDevice::SetActiveDevice(nullptr);
}
