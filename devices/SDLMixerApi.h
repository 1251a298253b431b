#pragma once

// SDL_mixer 1.2 loaded by name at run time: the process-wide function table, the finished-report queue
// that its audio-thread callbacks fill, and the small helpers of the SDL_mixer sound device.
// Only the SDL_mixer classes include this header.

#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>

/// The 37 functions the device needs, in table order, then the module they came from.
struct SDLMixerApi
{
    decltype(&Mix_OpenAudio) OpenAudio;                       // 0
    decltype(&Mix_CloseAudio) CloseAudio;                     // 1
    decltype(&Mix_QuerySpec) QuerySpec;                       // 2
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;                     // 3
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;               // 4
    decltype(&Mix_VolumeChunk) VolumeChunk;                   // 5
    decltype(&Mix_FreeChunk) FreeChunk;                       // 6
    decltype(&Mix_AllocateChannels) AllocateChannels;         // 7
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;         // 8
    decltype(&Mix_FadeInChannelTimed) FadeInChannelTimed;     // 9
    decltype(&Mix_HaltChannel) HaltChannel;                   // 10
    decltype(&Mix_Pause) Pause;                               // 11
    decltype(&Mix_Resume) Resume;                             // 12
    decltype(&Mix_Volume) Volume;                             // 13
    decltype(&Mix_ChannelFinished) ChannelFinished;           // 14
    decltype(&Mix_Playing) Playing;                           // 15
    decltype(&Mix_Paused) Paused;                             // 16
    decltype(&Mix_GetChunk) GetChunk;                         // 17
    decltype(&Mix_LoadMUS_RW) LoadMUS_RW;                     // 18
    decltype(&Mix_LoadMUS) LoadMUS;                           // 19
    decltype(&Mix_FreeMusic) FreeMusic;                       // 20
    decltype(&Mix_PlayMusic) PlayMusic;                       // 21
    decltype(&Mix_FadeInMusic) FadeInMusic;                   // 22
    decltype(&Mix_VolumeMusic) VolumeMusic;                   // 23
    decltype(&Mix_PauseMusic) PauseMusic;                     // 24
    decltype(&Mix_ResumeMusic) ResumeMusic;                   // 25
    decltype(&Mix_HaltMusic) HaltMusic;                       // 26
    decltype(&Mix_FadeOutMusic) FadeOutMusic;                 // 27
    decltype(&Mix_PlayingMusic) PlayingMusic;                 // 28
    decltype(&Mix_PausedMusic) PausedMusic;                   // 29
    decltype(&Mix_HookMusicFinished) HookMusicFinished;       // 30
    decltype(&Mix_UnregisterAllEffects) UnregisterAllEffects; // 31
    decltype(&Mix_SetPanning) SetPanning;                     // 32
    decltype(&Mix_SetDistance) SetDistance;                   // 33
    decltype(&Mix_SetPosition) SetPosition;                   // 34
    decltype(&Mix_Init) Init;                                 // 35
    decltype(&Mix_Quit) Quit;                                 // 36
    void* module;
};

constexpr int kSDLMixerApiFunctionCount = 37;
/// Debian's file name of SDL_mixer 1.2.
constexpr const char* kDefaultSDLMixerLibrary = "libSDL_mixer-1.2.so.0";

/// The process-wide table; zero-filled at start.
SDLMixerApi& GetSDLMixerApi();
/// The names of the table's functions, in table order.
const char* SDLMixerApiFunctionName(int index);
/// The library LoadSDLMixerApi opens next (file name or path); empty restores the default.
void SetSDLMixerLibraryName(const std::string& name);
const std::string& GetSDLMixerLibraryName();

/// Loads the library and resolves every function, logging each that is missing. True only when the
/// module and all 37 functions are present; nothing is unloaded on failure. A table that is already
/// complete (loaded before, or installed) is kept and answers true.
bool LoadSDLMixerApi();
/// Zeroes the functions and frees the module; false when no module was loaded or freeing failed.
bool UnloadSDLMixerApi();
/// Zeroes the whole table without freeing anything.
void ClearSDLMixerApi();
/// Replaces the table by one the caller filled (a mixer of its own); the module entry is kept as given.
void InstallSDLMixerApi(const SDLMixerApi& api);
/// True when all 37 functions are present.
bool IsSDLMixerApiComplete();

/// SDL audio format of a device format code: 1 U8, 2 S8, 3 U16LSB, anything else S16LSB.
uint16_t ToSDLAudioFormat(uint32_t format);

/// Channels and music that SDL_mixer reported finished, filled on its audio thread.
struct SDLMixerFinishedQueue
{
    std::set<int> channels;
    std::atomic<int32_t> pendingMusic{0};
    bool musicFinished = false;
    std::recursive_mutex lock;
};

/// The process-wide queue, created on first use (thread-safe).
SDLMixerFinishedQueue& GetSDLMixerFinishedQueue();

/// Registered with Mix_ChannelFinished; audio thread (or the thread that stopped the channel).
void OnChannelFinishedCallback(int channel);
/// Registered with Mix_HookMusicFinished; audio thread.
void OnMusicFinishedCallback();

/// The silence chunk the device stops effect channels with: 5 ms of audio at volume 0.
Mix_Chunk* GetSilenceChunk();
/// Rebuilds the silence chunk for the mixer's output; no buffer for an unknown format.
void BuildSilenceChunk(uint16_t format, int frequency, int channels);
void FreeSilenceChunk();

/// Mixer level of a volume: floor(clamp(v, 0, 1) * 128).
int VolumeToMixer(float volume);
