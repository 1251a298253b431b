/*
 * The silent sound device keeps no state. Each play or start answers ChannelHandle::kInvalid, and
 * channel queries answer false, zero or kInvalid. Loading gives empty sound pointers, and the
 * pause, resume, stop, volume and panning commands do nothing.
 */
#include "devices/CDummySoundDevice.h"

#include "devices/AudioSink.h"

int32_t CDummySoundDevice::PlayEffectWith(uint32_t, const SoundPlayParams&)
{
    return ChannelHandle::kInvalid;
}

int32_t CDummySoundDevice::PlayEffect(uint32_t)
{
    return ChannelHandle::kInvalid;
}

int32_t CDummySoundDevice::PlayMusicWith(uint32_t, const SoundPlayParams&)
{
    return ChannelHandle::kInvalid;
}

int32_t CDummySoundDevice::PlayMusic(uint32_t)
{
    return ChannelHandle::kInvalid;
}

int32_t CDummySoundDevice::PlayStreamWith(uint32_t, const SoundPlayParams&)
{
    return ChannelHandle::kInvalid;
}

int32_t CDummySoundDevice::PlayStream(uint32_t)
{
    return ChannelHandle::kInvalid;
}

void CDummySoundDevice::Pause(int32_t)
{
}

void CDummySoundDevice::Resume(int32_t)
{
}

void CDummySoundDevice::Stop(int32_t)
{
}

bool CDummySoundDevice::IsPlaying(int32_t)
{
    // Together with IsPaused answering false, a sink polling this device would always find its
    // channel idle.
    return false;
}

bool CDummySoundDevice::IsPaused(int32_t)
{
    return false;
}

void CDummySoundDevice::PauseAll()
{
}

void CDummySoundDevice::ResumeAll()
{
}

void CDummySoundDevice::StopAll()
{
}

void CDummySoundDevice::SetVolume(int32_t, float)
{
}

void CDummySoundDevice::SetPanning(int32_t, float)
{
}

float CDummySoundDevice::GetVolume(int32_t)
{
    return 0.0f;
}

int32_t CDummySoundDevice::StartEffect(const SoundPtr&, const SoundPlayParams&)
{
    return ChannelHandle::kInvalid;
}

int32_t CDummySoundDevice::StartStream(const SoundPtr&, const SoundPlayParams&)
{
    return ChannelHandle::kInvalid;
}

int32_t CDummySoundDevice::GetChannelState(int32_t)
{
    // Each handle reports the same kInvalid state.
    return ChannelHandle::kInvalid;
}

// The memory and size are ignored, so nothing is decoded.
SoundPtr CDummySoundDevice::LoadEffect(const void*, uint32_t)
{
    return SoundPtr();
}

SoundPtr CDummySoundDevice::LoadStream(const void*, uint32_t)
{
    return SoundPtr();
}

void CDummySoundDevice::ReleaseSound(const SoundPtr&)
{
}

AudioSinkPtr CDummySoundDevice::CreateAudioSink()
{
    // An empty pointer, so callers get no sink to queue blocks on.
    return AudioSinkPtr();
}

// Initialisation cannot fail, so this device can always be activated.
bool CDummySoundDevice::Initialize()
{
    return true;
}
