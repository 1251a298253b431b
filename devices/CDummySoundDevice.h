/*
 * Declares the silent sound device, which overrides CSoundDevice's play, channel-control, loading
 * and sink-creation calls. The With variants take play parameters, and like the plain ones they
 * answer an invalid handle. Nothing here keeps a member, so every instance behaves the same.
 */
#pragma once

#include "devices/CSoundDevice.h"

// The silent sound device, active when SDL_mixer cannot be loaded or opened: plays nothing, answers
// -1 to every play, never fails to initialise, and neither reads nor writes the settings.
class CDummySoundDevice : public CSoundDevice
{
  public:
    // The resource number and params are ignored, and the result is ChannelHandle::kInvalid.
    int32_t PlayEffectWith(uint32_t resource, const SoundPlayParams& params) override;
    int32_t PlayEffect(uint32_t resource) override;
    int32_t PlayMusicWith(uint32_t resource, const SoundPlayParams& params) override;
    int32_t PlayMusic(uint32_t resource) override;
    int32_t PlayStreamWith(uint32_t resource, const SoundPlayParams& params) override;
    int32_t PlayStream(uint32_t resource) override;
    void Pause(int32_t handle) override;
    void Resume(int32_t handle) override;
    void Stop(int32_t handle) override;
    bool IsPlaying(int32_t handle) override;
    bool IsPaused(int32_t handle) override;
    void PauseAll() override;
    void ResumeAll() override;
    void StopAll() override;
    void SetVolume(int32_t handle, float volume) override;
    void SetPanning(int32_t handle, float panning) override;
    float GetVolume(int32_t handle) override;
    // Starting an already loaded sound also fails, because loading never yields one.
    int32_t StartEffect(const SoundPtr& sound, const SoundPlayParams& params) override;
    int32_t StartStream(const SoundPtr& sound, const SoundPlayParams& params) override;
    int32_t GetChannelState(int32_t handle) override;
    SoundPtr LoadEffect(const void* memory, uint32_t size) override;
    SoundPtr LoadStream(const void* memory, uint32_t size) override;
    void ReleaseSound(const SoundPtr& sound) override;
    // Answers an empty pointer rather than a sink.
    AudioSinkPtr CreateAudioSink() override;
    // Answers true.
    bool Initialize() override;
};
