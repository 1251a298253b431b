/*
 * Implements the behaviour shared by every sound device: id assignment, the single active device,
 * volume and mute changes with notification hooks, settings transfer and turning resources into
 * sounds. Each Play call fills in default parameters when none are given, turns the resource into
 * a sound through the installed lookup, and hands that sound to the matching Start operation of
 * the concrete device. The volume setters clamp and notify only on a real change; ReadSettings
 * copies only the values present, while WriteSettings stores every field. SetActiveDevice owns the
 * active pointer: it shuts down and deletes the old device before it initialises the new one.
 */
#include "devices/CSoundDevice.h"

#include "core/Log.h"
#include "devices/SoundSettings.h"

#include <cmath>

namespace
{
// Single-precision machine epsilon; a volume that moves by this much or less counts as unchanged.
constexpr float kFloatEpsilon = 1.1920929e-7f;

uint32_t NextDeviceId()
{
    // The first device gets id 0, the next 1, and so on; only the low byte reaches handles, so ids
    // repeat after 256 devices.
    static uint32_t s_counter = 0;
    return s_counter++;
}
} // namespace

CSoundDeviceID::CSoundDeviceID() : CSoundDeviceChannelMixer(NextDeviceId())
{
}

CSoundDevice::CSoundDevice() = default;

CSoundDevice::~CSoundDevice()
{
    // Clears the active pointer when the active device is destroyed directly, so GetActiveDevice
    // never answers a deleted device.
    if (s_activeDevice == this)
        s_activeDevice = nullptr;
}

void CSoundDevice::Update(float)
{
}

int32_t CSoundDevice::PlayEffectWith(uint32_t resource, const SoundPlayParams& params)
{
    // With no lookup installed the sound is null, and it is still passed on to StartEffect.
    return StartEffect(GetEffectSound(resource), params);
}

int32_t CSoundDevice::PlayEffect(uint32_t resource)
{
    SoundPlayParams params;
    // Defaults: volume 1, centred, played once, no time limit and no fades.
    InitSoundPlayParams(&params);
    return PlayEffectWith(resource, params);
}

int32_t CSoundDevice::PlayMusicWith(uint32_t resource, const SoundPlayParams& params)
{
    return StartMusic(GetMusicSound(resource), params);
}

int32_t CSoundDevice::PlayMusic(uint32_t resource)
{
    SoundPlayParams params;
    InitSoundPlayParams(&params);
    return PlayMusicWith(resource, params);
}

int32_t CSoundDevice::PlayStreamWith(uint32_t resource, const SoundPlayParams& params)
{
    return StartStream(GetStreamSound(resource), params);
}

int32_t CSoundDevice::PlayStream(uint32_t resource)
{
    SoundPlayParams params;
    InitSoundPlayParams(&params);
    return PlayStreamWith(resource, params);
}

bool CSoundDevice::IsPlaying(int32_t handle)
{
    // GetChannelState answers -1 for an unknown handle, and -1 has every bit set; without this
    // test an unknown handle would read as playing.
    const int32_t state = GetChannelState(handle);
    return state != ChannelHandle::kInvalid && ChannelHandle::Has(state, ChannelHandle::kPlaying);
}

bool CSoundDevice::IsPaused(int32_t handle)
{
    const int32_t state = GetChannelState(handle);
    // Same guard as IsPlaying: -1 would otherwise report paused.
    return state != ChannelHandle::kInvalid && ChannelHandle::Has(state, ChannelHandle::kPaused);
}

void CSoundDevice::ReservedChannelSetA(int32_t, float)
{
}

void CSoundDevice::ReservedChannelSetB(int32_t, float, float)
{
}

float CSoundDevice::ReservedChannelGetA(int32_t)
{
    return 0.0f;
}

float CSoundDevice::ReservedChannelGetB(int32_t)
{
    return 0.0f;
}

int32_t CSoundDevice::StartMusic(const SoundPtr&, const SoundPlayParams&)
{
    // The base answers the invalid handle, so PlayMusic fails unless a device overrides this.
    return ChannelHandle::kInvalid;
}

CSoundDevice* CSoundDevice::Self()
{
    return this;
}

SoundPtr CSoundDevice::LoadMusic(const void*, uint32_t)
{
    // Null, so music loading fails unless a device overrides this.
    return SoundPtr();
}

bool CSoundDevice::Initialize()
{
    // The base fails, so SetActiveDevice logs a fatal error for any device that does not override
    // this.
    return false;
}

void CSoundDevice::Shutdown()
{
}

void CSoundDevice::OnSoundVolumeChanged(float, float)
{
}

void CSoundDevice::OnMusicVolumeChanged(float, float)
{
}

void CSoundDevice::OnMasterVolumeChanged(float, float)
{
}

void CSoundDevice::OnMuteChanged(bool)
{
}

bool CSoundDevice::SetActiveDevice(CSoundDevice* device)
{
    // Re-activating the current device does nothing, which keeps it from deleting itself.
    if (device == s_activeDevice)
        return true;
    if (CSoundDevice* previous = s_activeDevice)
    {
        previous->Shutdown();
        // Cleared before the delete, so GetActiveDevice answers null while the old device is being
        // destroyed.
        s_activeDevice = nullptr;
        delete previous;
    }
    // Set before Initialize, so the new device is already active while it initialises and stays
    // active if that fails; null simply leaves no device.
    s_activeDevice = device;
    if (device && !device->Initialize())
    {
        LogPrint(LOG_FATAL, "core.sound.device", "Device failed to initialize");
        return false;
    }
    return true;
}

void CSoundDevice::SetSoundVolume(float volume)
{
    ChangeVolume(m_soundVolume, volume, &CSoundDevice::OnSoundVolumeChanged);
}

void CSoundDevice::SetMusicVolume(float volume)
{
    ChangeVolume(m_musicVolume, volume, &CSoundDevice::OnMusicVolumeChanged);
}

void CSoundDevice::SetMasterVolume(float volume)
{
    ChangeVolume(m_masterVolume, volume, &CSoundDevice::OnMasterVolumeChanged);
}

void CSoundDevice::ChangeVolume(float& field, float volume, void (CSoundDevice::*onChanged)(float, float))
{
    // Clamped to 0..1, with NaN becoming 0.
    const float value = ClampSoundLevel(volume);
    // Example: with the field at 0.5, a request for 0.50000005 differs by about 6e-8, which is
    // under epsilon, so no hook fires.
    if (std::fabs(value - field) <= kFloatEpsilon)
        return;
    const float old = field;
    field = value;
    (this->*onChanged)(old, value);
}

void CSoundDevice::SetMute(bool mute)
{
    if (mute == m_mute)
        return;
    m_mute = mute;
    OnMuteChanged(mute);
}

void CSoundDevice::ReadSettings()
{
    // With no settings, or no section present, current values stay, including the defaults of
    // 44100 Hz, 2 channels, buffer 4096 and 16 mix channels.
    if (!m_settings || !m_settings->sectionPresent)
        return;
    const SoundSettings& s = *m_settings;
    if (s.sampleRate)
        m_sampleRate = *s.sampleRate;
    if (s.masterChannels)
        m_masterChannels = *s.masterChannels;
    if (s.buffer)
        m_buffer = *s.buffer;
    if (s.mixChannels)
        m_mixChannels = *s.mixChannels;
    if (s.format)
        m_format = *s.format;
    // Volumes are clamped but stored directly, so no volume hook fires here; only a mute change
    // notifies.
    if (s.volumeSound)
        m_soundVolume = ClampSoundLevel(*s.volumeSound);
    if (s.volumeMusic)
        m_musicVolume = ClampSoundLevel(*s.volumeMusic);
    if (s.volumeMaster)
        m_masterVolume = ClampSoundLevel(*s.volumeMaster);
    if (s.volumeMute && *s.volumeMute != m_mute)
    {
        m_mute = *s.volumeMute;
        OnMuteChanged(m_mute);
    }
}

void CSoundDevice::WriteSettings()
{
    if (!m_settings)
        return;
    SoundSettings& s = *m_settings;
    // Marks the section present so that a later ReadSettings takes these values back.
    s.sectionPresent = true;
    s.sampleRate = m_sampleRate;
    s.masterChannels = m_masterChannels;
    s.buffer = m_buffer;
    s.mixChannels = m_mixChannels;
    s.format = m_format;
    s.volumeSound = m_soundVolume;
    s.volumeMusic = m_musicVolume;
    s.volumeMaster = m_masterVolume;
    s.volumeMute = m_mute;
}

SoundPtr CSoundDevice::GetEffectSound(uint32_t resource)
{
    // With no lookup installed, every Play call starts with a null sound.
    return s_soundLookup ? s_soundLookup(resource, CSound::Effect) : SoundPtr();
}

SoundPtr CSoundDevice::GetMusicSound(uint32_t resource)
{
    return s_soundLookup ? s_soundLookup(resource, CSound::Music) : SoundPtr();
}

SoundPtr CSoundDevice::GetStreamSound(uint32_t resource)
{
    return s_soundLookup ? s_soundLookup(resource, CSound::Stream) : SoundPtr();
}
