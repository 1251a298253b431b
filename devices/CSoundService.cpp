/*
 * Runs the sound tick: each period it updates the active device with the period length, then
 * updates every audio sink.
 */
#include "devices/CSoundService.h"

#include "core/CSystemTimer.h"
#include "devices/AudioSink.h"
#include "devices/CSoundDevice.h"

namespace
{
constexpr float kSoundPeriod = 0.02f;
}

CSoundService::CSoundService(CSystemTimer* timer) : CTickService(Name("EngineSoundService"), timer)
{
    const float resolution = GetTimer() ? GetTimer()->GetResolution() : 0.0f;
    // The period is at least 0.02 s; a coarser timer resolution raises it.
    SetPeriod(resolution > kSoundPeriod ? resolution : kSoundPeriod);
}

void CSoundService::OnTick()
{
    if (CSoundDevice* device = CSoundDevice::GetActiveDevice())
        device->Update(GetPeriod());
    if (CSoundAudioSinkManager* sinks = CSoundAudioSinkManager::InstancePointer())
        sinks->UpdateAll();
}
