#pragma once

#include "devices/AudioSink.h"
#include "devices/CSoundDeviceChannelMixer.h"
#include "devices/Fwd.h"

#include <cstdint>

// Gives every sound device the next id of the process-wide counter.
class CSoundDeviceID : public CSoundDeviceChannelMixer
{
  public:
    CSoundDeviceID();
};

// The sound device interface. Exactly one device is active; every user reaches it through
// CSoundDevice::GetActiveDevice(). Main thread only, except the three Load operations, which run on a
// resource loader thread and touch no device state.
class CSoundDevice : public CSoundDeviceID
{
  public:
    /// Finds the sound a loaded resource holds: `kind` is the CSound kind the resource type carries.
    using SoundLookup = SoundPtr (*)(uint32_t resource, int32_t kind);

    CSoundDevice();
    ~CSoundDevice() override;

    virtual void Update(float elapsedSeconds);
    virtual int32_t PlayEffectWith(uint32_t resource, const SoundPlayParams& params);
    virtual int32_t PlayEffect(uint32_t resource);
    virtual int32_t PlayMusicWith(uint32_t resource, const SoundPlayParams& params);
    virtual int32_t PlayMusic(uint32_t resource);
    virtual int32_t PlayStreamWith(uint32_t resource, const SoundPlayParams& params);
    virtual int32_t PlayStream(uint32_t resource);
    virtual void Pause(int32_t handle) = 0;
    virtual void Resume(int32_t handle) = 0;
    virtual void Stop(int32_t handle) = 0;
    virtual bool IsPlaying(int32_t handle);
    virtual bool IsPaused(int32_t handle);
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    virtual void StopAll() = 0;
    virtual void SetVolume(int32_t handle, float volume) = 0;
    /// No effect in either device; kept for the core's forwarding operations.
    virtual void ReservedChannelSetA(int32_t handle, float value);
    virtual void SetPanning(int32_t handle, float panning) = 0;
    /// No effect in either device.
    virtual void ReservedChannelSetB(int32_t handle, float first, float second);
    virtual float GetVolume(int32_t handle) = 0;
    virtual float ReservedChannelGetA(int32_t handle);
    virtual float ReservedChannelGetB(int32_t handle);
    virtual int32_t StartEffect(const SoundPtr& sound, const SoundPlayParams& params) = 0;
    virtual int32_t StartMusic(const SoundPtr& sound, const SoundPlayParams& params);
    virtual int32_t StartStream(const SoundPtr& sound, const SoundPlayParams& params) = 0;
    /// The handle with the playing and paused bits fresh from the channel; -1 when the handle names no
    /// allocated slot of this device (the generation is not tested).
    virtual int32_t GetChannelState(int32_t handle) = 0;
    virtual CSoundDevice* Self();
    /// Decodes an encoded sound file into a new effect; null on failure. Loader thread.
    virtual SoundPtr LoadEffect(const void* memory, uint32_t size) = 0;
    virtual SoundPtr LoadMusic(const void* memory, uint32_t size);
    /// A stream decoding from `memory` while it plays: the memory must outlive the sound. Loader thread.
    virtual SoundPtr LoadStream(const void* memory, uint32_t size) = 0;
    virtual void ReleaseSound(const SoundPtr& sound) = 0;
    virtual AudioSinkPtr CreateAudioSink() = 0;
    virtual bool Initialize();
    virtual void Shutdown();
    virtual void OnSoundVolumeChanged(float oldVolume, float newVolume);
    virtual void OnMusicVolumeChanged(float oldVolume, float newVolume);
    virtual void OnMasterVolumeChanged(float oldVolume, float newVolume);
    virtual void OnMuteChanged(bool mute);

    /// Shuts down and deletes the previously active device, then activates and initialises `device`
    /// (ownership passes to the active pointer). False when its Initialize fails; it stays active.
    static bool SetActiveDevice(CSoundDevice* device);
    /// The active device, or null.
    static CSoundDevice* GetActiveDevice()
    {
        return s_activeDevice;
    }

    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);
    void SetMasterVolume(float volume);
    void SetMute(bool mute);
    float GetSoundVolume() const
    {
        return m_soundVolume;
    }
    float GetMusicVolume() const
    {
        return m_musicVolume;
    }
    float GetMasterVolume() const
    {
        return m_masterVolume;
    }
    bool GetMute() const
    {
        return m_mute;
    }

    uint32_t GetSampleRate() const
    {
        return m_sampleRate;
    }
    uint32_t GetMasterChannels() const
    {
        return m_masterChannels;
    }
    uint32_t GetFormat() const
    {
        return m_format;
    }
    uint32_t GetBuffer() const
    {
        return m_buffer;
    }
    uint32_t GetMixChannels() const
    {
        return m_mixChannels;
    }

    /// The "sound" section the device reads in Initialize and writes in Shutdown; not owned, may be null.
    void SetSettings(SoundSettings* settings)
    {
        m_settings = settings;
    }
    void ReadSettings();
    void WriteSettings();

    /// Installs how resources are turned into sounds (the resource manager sets it); null answers none.
    static void SetSoundLookup(SoundLookup lookup)
    {
        s_soundLookup = lookup;
    }
    static SoundPtr GetEffectSound(uint32_t resource);
    static SoundPtr GetMusicSound(uint32_t resource);
    static SoundPtr GetStreamSound(uint32_t resource);

  protected:
    uint32_t m_sampleRate = 44100;
    uint32_t m_masterChannels = 2;
    uint32_t m_format = 4;
    uint32_t m_buffer = 4096;
    uint32_t m_mixChannels = 16;
    float m_soundVolume = 1.0f;
    float m_musicVolume = 1.0f;
    float m_masterVolume = 1.0f;
    bool m_mute = false;
    SoundSettings* m_settings = nullptr;

  private:
    /// Clamps `volume` into `field`; calls `onChanged(old, new)` only when it moved by more than a float epsilon.
    void ChangeVolume(float& field, float volume, void (CSoundDevice::*onChanged)(float, float));

    static inline CSoundDevice* s_activeDevice = nullptr;
    static inline SoundLookup s_soundLookup = nullptr;
};
