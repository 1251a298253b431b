#pragma once

#include "devices/SDLMixerApi.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

// A recording stand-in for SDL_mixer installed as the device's function table: channels play until a
// test finishes them, and finish reports go through the callbacks the device registered.
namespace FakeMixer
{
constexpr int kChannels = 32;

struct Channel
{
    bool playing = false;
    bool paused = false;
    Mix_Chunk* chunk = nullptr;
    int loops = 0;
    int ticks = 0;
    int fadeIn = 0;
    int volume = MIX_MAX_VOLUME;
    int left = 255;
    int right = 255;
};

struct State
{
    std::vector<std::string> calls;
    Channel channels[kChannels];
    int allocated = 8;
    int openFrequency = 0;
    int openChannels = 0;
    Uint16 openFormat = 0;
    int initFlags = 0;      ///< flags Mix_Init reports as started
    int supportedFlags = 8; ///< what Mix_Init can start
    int openResult = 0;
    bool musicPlaying = false;
    bool musicPaused = false;
    Mix_Music* music = nullptr;
    int musicPlays = 0;
    int musicLoops = 0;
    int musicFadeIn = 0;
    int musicVolume = MIX_MAX_VOLUME;
    void (*channelFinished)(int) = nullptr;
    void (*musicFinished)() = nullptr;
    int liveChunks = 0;
};

State& Get();
/// Resets the state and installs the fake table.
void Install();
/// The channel stops by itself: the mixer reports it finished (from the calling thread).
void FinishChannel(int channel);
/// The music ends by itself and the mixer reports it.
void FinishMusic();
/// Number of recorded calls whose text starts with `prefix`.
int CountCalls(const std::string& prefix);
/// Each load then waits up to `wait` for another load to enter the mixer.
void SetLoadWait(std::chrono::milliseconds wait);
/// Loads in the mixer now.
int LoadsUnderWay();
/// The most loads that were in the mixer at once since Install.
int MostLoadsAtOnce();
/// A small WAVE file the device's loaders take.
std::string SomeBytes();
} // namespace FakeMixer
