#pragma once

#include "devices/CSDLMixerSound.h"
#include "devices/CSoundDevice.h"

#include <cstdint>
#include <map>

/// Maps between mixer channel numbers and the slots of the SDL_mixer device.
class CSDLMixerDeviceChannelMixer
{
  public:
    virtual ~CSDLMixerDeviceChannelMixer() = default;

  protected:
    std::map<int32_t, int32_t> m_channelMap; ///< mixer channel -> slot word at allocation
    std::map<uint32_t, int32_t> m_keyMap;    ///< slot key (low 16 bits of a word) -> mixer channel
};

// The sound device that plays through SDL_mixer 1.2, loaded by name at run time. Effects play on the
// mixer's channels, one slot each; streams play as the mixer's music on a dedicated last slot and are
// repeated by the device. Finished reports from the audio thread are handled in Update.
class CSDLMixerDevice : public CSoundDevice, public CSDLMixerDeviceClient, public CSDLMixerDeviceChannelMixer
{
  public:
    CSDLMixerDevice();
    ~CSDLMixerDevice() override;

    int32_t GetSlotState(int32_t slotWord) override;
    int32_t SyncChannelState(int32_t handle) override;
    void Update(float elapsedSeconds) override;
    int32_t PlayEffect(uint32_t resource) override;
    int32_t PlayMusic(uint32_t resource) override;
    int32_t PlayStream(uint32_t resource) override;
    void Pause(int32_t handle) override;
    void Resume(int32_t handle) override;
    void Stop(int32_t handle) override;
    void PauseAll() override;
    void ResumeAll() override;
    void StopAll() override;
    void SetVolume(int32_t handle, float volume) override;
    void SetPanning(int32_t handle, float panning) override;
    float GetVolume(int32_t handle) override;
    int32_t StartEffect(const SoundPtr& sound, const SoundPlayParams& params) override;
    int32_t StartStream(const SoundPtr& sound, const SoundPlayParams& params) override;
    int32_t GetChannelState(int32_t handle) override;
    SoundPtr LoadEffect(const void* memory, uint32_t size) override;
    SoundPtr LoadStream(const void* memory, uint32_t size) override;
    void ReleaseSound(const SoundPtr& sound) override;
    AudioSinkPtr CreateAudioSink() override;
    bool Initialize() override;
    void Shutdown() override;
    void OnSoundVolumeChanged(float oldVolume, float newVolume) override;
    void OnMusicVolumeChanged(float oldVolume, float newVolume) override;
    void OnMasterVolumeChanged(float oldVolume, float newVolume) override;
    void OnMuteChanged(bool mute) override;

    bool IsOpened() const
    {
        return m_opened;
    }
    int32_t GetMusicSlotWord() const
    {
        return m_musicSlotWord;
    }
    const SoundPtr& GetCurrentStream() const
    {
        return m_currentStream;
    }
    const SoundPlayParams& GetCurrentStreamParams() const
    {
        return m_currentStreamParams;
    }
    /// The mixer channel of a handle's slot, or -1.
    int32_t ChannelOf(int32_t handle) const;

  private:
    void AllocateChannelSlots();
    void ApplyChannelVolume(int32_t slotWord);
    void ReleaseStream();
    void KeepStream(const SoundPtr& sound, const SoundPlayParams& params);
    void OnMusicFinished();
    bool IsMusicSlot(int32_t handle) const;

    int32_t m_musicSlotWord = ChannelHandle::kInvalid;
    SoundPlayParams m_streamDefaults;
    SoundPlayParams m_musicDefaults;
    SoundPlayParams m_effectDefaults;
    SoundPtr m_currentStream;
    SoundPlayParams m_currentStreamParams;
    bool m_opened = false;
    uint32_t m_outputRate = 0;   // the mixer's sample rate once opened; the WAVE checks read it on loader threads
    bool m_audioStarted = false; ///< this device started SDL's audio sub-system
};
