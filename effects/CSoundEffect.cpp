/*
 * Turns a sound resource name into a handle when constructed, starts the sound on the active
 * device in Play, and, only while tracking, polls the device in Update to learn when the channel
 * has stopped.
 */
#include "effects/CSoundEffect.h"

#include "devices/CSound.h"
#include "devices/CSoundDevice.h"
#include "media/SoundResource.h"
#include "resources/ResourceAccess.h"
#include "resources/ResourceManager.h"

CSoundEffect::CSoundEffect(ResourceName sound, bool track) : m_track(track)
{
    ResourceName normal;
    // When the name cannot be normalised the handle stays -1, and Play starts nothing.
    if (Resources::MakeNameFromEdict(sound, normal))
        m_handle = int32_t(::GetResourceHandle(Resources::kSoundTypeId, normal));
}

void CSoundEffect::Update(float)
{
    if (!m_track)
        return;
    CSoundDevice* device = CSoundDevice::GetActiveDevice();
    m_finished = !device || !device->IsPlaying(m_channel);
}

void CSoundEffect::Play()
{
    // Reset first, so a failed replay does not keep the channel of an earlier play.
    m_channel = -1;
    CSoundDevice* device = CSoundDevice::GetActiveDevice();
    if (device && m_handle != -1)
    {
        SoundPlayParams params;
        InitSoundPlayParams(&params);
        params.volume = m_volume;
        m_channel = device->PlayEffectWith(uint32_t(m_handle), params);
    }
    // Set whether or not a sound started: an untracked effect is finished at once, and a tracked
    // one waits for Update.
    m_finished = !m_track;
}
