#pragma once

// The sound, music and stream resources over the real resource manager and loader, played by a recording sound
// device. The data folder holds "good.ogg" (a sound to the device) and "bad.ogg" (none).
#include "FakeSoundDevice.h"
#include "media/SoundResource.h"
#include "tests/render/ResourceFixture.h"

#include <initializer_list>

class SoundFixture : public ResourceFixture
{
  protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        RegisterSoundResourceHandlers();
        sound = new FakeSoundDevice();
        CSoundDevice::SetActiveDevice(sound);
        TestSupport::WriteFile(folder.Path() + "/good.ogg", "OggS and the rest");
        TestSupport::WriteFile(folder.Path() + "/bad.ogg", "RIFF, not a sound");
    }
    void TearDown() override
    {
        ResourceFixture::TearDown();
        CSoundDevice::SetActiveDevice(nullptr);
        CSoundDevice::SetSoundLookup(nullptr);
    }

    /// Pumps the loader until every named resource of the type is ready; false when one never is.
    static bool WaitReady(int type, std::initializer_list<const char*> names)
    {
        return PumpUntil([&] {
            for (const char* name : names)
                if (Resources::GetStatus(Named(type, name)) != Resources::Status::Ready)
                    return false;
            return true;
        });
    }

    FakeSoundDevice* sound = nullptr; // owned by the sound device registry
};
