/*
 * Fakes the SDL_mixer function table: every entry point reads and writes the one file-level State,
 * and many append a formatted text line to calls for tests to match. Install resets State and the
 * load counters, then hands the table to InstallSDLMixerApi, so it must run before the code under
 * test opens audio. Channels and music keep playing until a halt, a replacing play, or the test's
 * FinishChannel or FinishMusic, which invoke the callbacks registered through ChannelFinished and
 * HookMusicFinished. WAV and music loads pass through EnterLoad and LeaveLoad so a test can
 * measure how many overlapped.
 */
#include "FakeMixer.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace FakeMixer
{
namespace
{
// Returned by reference from Get and replaced wholesale by Install.
State s_state;
// Only the addresses of these bytes are used, as distinct Mix_Music handles; nothing is written
// through them.
char s_musicStore[64];
// Index into s_musicStore, taken modulo its 64 bytes, so the 65th load returns the same handle as
// the first.
int s_nextMusic = 0;

void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Record(const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    // Text longer than 255 characters is cut off by vsnprintf rather than overflowing the buffer.
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    s_state.calls.emplace_back(text);
}

// Loads in the mixer at once: each waits a while for another to come in, so that loads that overlap are seen to.
struct Loads
{
    std::mutex lock;
    std::condition_variable changed;
    int now = 0;
    int most = 0;
    // How long each load lingers waiting for a second one; zero, as after Install, means no
    // lingering.
    std::chrono::milliseconds wait{0};
};
Loads s_loads;

void EnterLoad()
{
    std::unique_lock<std::mutex> lock(s_loads.lock);
    // most keeps the peak of now: two overlapping loads raise both to 2, and most stays 2 after
    // they leave.
    s_loads.most = std::max(s_loads.most, ++s_loads.now);
    // Wakes a load already waiting so it sees now above 1 and leaves early.
    s_loads.changed.notify_all();
    // Returns once another load is present or the wait runs out; with a zero wait the predicate is
    // checked once and the call returns at once.
    s_loads.changed.wait_for(lock, s_loads.wait, [] { return s_loads.now > 1; });
}

void LeaveLoad()
{
    std::lock_guard<std::mutex> lock(s_loads.lock);
    --s_loads.now;
}

bool ValidChannel(int channel)
{
    // An index must be below both the AllocateChannels count (8 after Install) and the array size
    // kChannels (32), so allocating 40 still caps indices at 31.
    return channel >= 0 && channel < s_state.allocated && channel < kChannels;
}

int SDLCALL OpenAudio(int frequency, Uint16 format, int channels, int chunk)
{
    Record("OpenAudio(%d,%u,%d,%d)", frequency, static_cast<unsigned>(format), channels, chunk);
    s_state.openFrequency = frequency;
    s_state.openFormat = format;
    s_state.openChannels = channels;
    return s_state.openResult;
}
void SDLCALL CloseAudio()
{
    Record("CloseAudio()");
}
int SDLCALL QuerySpec(int* frequency, Uint16* format, int* channels)
{
    *frequency = s_state.openFrequency;
    *format = s_state.openFormat;
    *channels = s_state.openChannels;
    // Reports 1 whether or not OpenAudio succeeded, echoing what OpenAudio last stored (zeros
    // before any open).
    return 1;
}
Mix_Chunk* SDLCALL LoadWAV_RW(SDL_RWops* source, int freeSource)
{
    EnterLoad();
    // The load counts as under way only during EnterLoad's wait, not while the chunk is built.
    LeaveLoad();
    if (freeSource)
        SDL_RWclose(source);
    ++s_state.liveChunks;
    // A chunk with no sample data at full volume; liveChunks counts it until FreeChunk.
    return new Mix_Chunk{0, nullptr, 0, MIX_MAX_VOLUME};
}
Mix_Chunk* SDLCALL QuickLoad_RAW(Uint8* memory, Uint32 length)
{
    ++s_state.liveChunks;
    // The chunk points at the caller's buffer without copying it.
    return new Mix_Chunk{0, memory, length, MIX_MAX_VOLUME};
}
int SDLCALL VolumeChunk(Mix_Chunk* chunk, int volume)
{
    const int old = chunk->volume;
    // A negative volume only queries; values above MIX_MAX_VOLUME are clamped, so 200 is stored as
    // 128.
    if (volume >= 0)
        chunk->volume = static_cast<Uint8>(volume > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : volume);
    return old;
}
void SDLCALL FreeChunk(Mix_Chunk* chunk)
{
    // Every channel holding the chunk is reset to a default Channel without calling
    // channelFinished, which also drops its volume and panning.
    for (Channel& channel : s_state.channels)
        if (channel.chunk == chunk)
            channel = Channel();
    --s_state.liveChunks;
    delete chunk;
}
int SDLCALL AllocateChannels(int count)
{
    Record("AllocateChannels(%d)", count);
    s_state.allocated = count;
    return count;
}
int Play(int which, Mix_Chunk* chunk, int loops, int fadeIn, int ticks)
{
    if (which == -1)
    {
        // With which -1, the lowest allocated channel that is not playing is taken; a paused
        // channel still counts as playing.
        for (int c = 0; c < s_state.allocated && c < kChannels; ++c)
            if (!s_state.channels[c].playing)
            {
                which = c;
                break;
            }
        if (which == -1)
        {
            SDL_SetError("No free channels available");
            return -1;
        }
    }
    // An explicit out-of-range index fails without setting an error message.
    if (!ValidChannel(which))
        return -1;
    Channel& channel = s_state.channels[which];
    // Replacing a playing sound reports the old one finished, as the real mixer does.
    if (channel.playing && s_state.channelFinished)
        s_state.channelFinished(which);
    // Volume and panning carry over to the new play; every other field, paused included, is reset.
    const int volume = channel.volume;
    const int left = channel.left;
    const int right = channel.right;
    channel = Channel();
    channel.volume = volume;
    channel.left = left;
    channel.right = right;
    channel.playing = true;
    channel.chunk = chunk;
    channel.loops = loops;
    channel.ticks = ticks;
    channel.fadeIn = fadeIn;
    return which;
}
int SDLCALL PlayChannelTimed(int which, Mix_Chunk* chunk, int loops, int ticks)
{
    Record("PlayChannelTimed(%d,%d,%d)", which, loops, ticks);
    return Play(which, chunk, loops, 0, ticks);
}
int SDLCALL FadeInChannelTimed(int which, Mix_Chunk* chunk, int loops, int ms, int ticks)
{
    Record("FadeInChannelTimed(%d,%d,%d,%d)", which, loops, ms, ticks);
    return Play(which, chunk, loops, ms, ticks);
}
int SDLCALL HaltChannel(int which)
{
    Record("HaltChannel(%d)", which);
    // Scans the whole array, including channels above the allocated count; the callback runs only
    // for channels that were playing, and an index matching none still returns 0.
    for (int c = 0; c < kChannels; ++c)
        if ((which == -1 || which == c) && s_state.channels[c].playing)
        {
            s_state.channels[c].playing = false;
            s_state.channels[c].paused = false;
            if (s_state.channelFinished)
                s_state.channelFinished(c);
        }
    return 0;
}
void SDLCALL Pause(int which)
{
    Record("Pause(%d)", which);
    for (int c = 0; c < kChannels; ++c)
        if ((which == -1 || which == c) && s_state.channels[c].playing)
            s_state.channels[c].paused = true;
}
void SDLCALL Resume(int which)
{
    Record("Resume(%d)", which);
    for (int c = 0; c < kChannels; ++c)
        if (which == -1 || which == c)
            s_state.channels[c].paused = false;
}
int SDLCALL Volume(int which, int volume)
{
    // which -1 does not pass ValidChannel, so it returns -1 and changes nothing.
    if (!ValidChannel(which))
        return -1;
    const int old = s_state.channels[which].volume;
    // A negative volume is a query and is not recorded; unlike VolumeChunk, there is no clamp at
    // MIX_MAX_VOLUME.
    if (volume >= 0)
    {
        Record("Volume(%d,%d)", which, volume);
        s_state.channels[which].volume = volume;
    }
    return old;
}
void SDLCALL ChannelFinished(void (*callback)(int))
{
    s_state.channelFinished = callback;
}
int SDLCALL Playing(int which)
{
    // A paused channel still reports 1 here, since pausing leaves playing set.
    return ValidChannel(which) && s_state.channels[which].playing ? 1 : 0;
}
int SDLCALL Paused(int which)
{
    return ValidChannel(which) && s_state.channels[which].paused ? 1 : 0;
}
Mix_Chunk* SDLCALL GetChunk(int which)
{
    return ValidChannel(which) ? s_state.channels[which].chunk : nullptr;
}
Mix_Music* SDLCALL LoadMUS_RW(SDL_RWops*)
{
    EnterLoad();
    LeaveLoad();
    // The char address is cast to a handle and never dereferenced here.
    return reinterpret_cast<Mix_Music*>(&s_musicStore[s_nextMusic++ % sizeof(s_musicStore)]);
}
Mix_Music* SDLCALL LoadMUS(const char*)
{
    // Loading by path fails; only loads through RWops hand out handles.
    return nullptr;
}
void SDLCALL FreeMusic(Mix_Music*)
{
}
int SDLCALL PlayMusic(Mix_Music* music, int loops)
{
    Record("PlayMusic(%d)", loops);
    s_state.music = music;
    s_state.musicPlaying = true;
    s_state.musicPaused = false;
    s_state.musicLoops = loops;
    s_state.musicFadeIn = 0;
    ++s_state.musicPlays;
    return 0;
}
int SDLCALL FadeInMusic(Mix_Music* music, int loops, int ms)
{
    PlayMusic(music, loops);
    // Overwrites the line PlayMusic just recorded, so the log shows one FadeInMusic entry while
    // musicPlays still counts the play.
    s_state.calls.back() = "FadeInMusic(" + std::to_string(loops) + "," + std::to_string(ms) + ")";
    s_state.musicFadeIn = ms;
    return 0;
}
int SDLCALL VolumeMusic(int volume)
{
    const int old = s_state.musicVolume;
    if (volume >= 0)
    {
        Record("VolumeMusic(%d)", volume);
        s_state.musicVolume = volume;
    }
    return old;
}
void SDLCALL PauseMusic()
{
    Record("PauseMusic()");
    if (s_state.musicPlaying)
        s_state.musicPaused = true;
}
void SDLCALL ResumeMusic()
{
    Record("ResumeMusic()");
    s_state.musicPaused = false;
}
int SDLCALL HaltMusic()
{
    Record("HaltMusic()");
    // Does not call musicFinished and keeps the music pointer; only FinishMusic reports the end.
    s_state.musicPlaying = false;
    s_state.musicPaused = false;
    return 0;
}
int SDLCALL FadeOutMusic(int)
{
    // Changes no state, so music stays playing after a fade-out request.
    return 0;
}
int SDLCALL PlayingMusic()
{
    return s_state.musicPlaying ? 1 : 0;
}
int SDLCALL PausedMusic()
{
    return s_state.musicPaused ? 1 : 0;
}
void SDLCALL HookMusicFinished(void (*callback)())
{
    s_state.musicFinished = callback;
}
int SDLCALL UnregisterAllEffects(int)
{
    return 1;
}
int SDLCALL SetPanning(int which, Uint8 left, Uint8 right)
{
    Record("SetPanning(%d,%d,%d)", which, left, right);
    if (ValidChannel(which))
    {
        s_state.channels[which].left = left;
        s_state.channels[which].right = right;
    }
    return 1;
}
int SDLCALL SetDistance(int, Uint8)
{
    return 1;
}
int SDLCALL SetPosition(int, Sint16, Uint8)
{
    return 1;
}
int SDLCALL Init(int flags)
{
    // Only supported bits accumulate: with supportedFlags 8, Init(9) returns 8, and a later
    // Init(0) still returns 8.
    s_state.initFlags |= flags & s_state.supportedFlags;
    return s_state.initFlags;
}
void SDLCALL Quit()
{
    Record("Quit()");
    s_state.initFlags = 0;
}
} // namespace

State& Get()
{
    return s_state;
}

void Install()
{
    // s_nextMusic is not reset, so music handles continue from the previous test.
    s_state = State();
    {
        // now is left alone, since a load may still be in flight; only the peak and the wait go
        // back to zero.
        std::lock_guard<std::mutex> lock(s_loads.lock);
        s_loads.most = 0;
        s_loads.wait = std::chrono::milliseconds(0);
    }
    SDLMixerApi api{OpenAudio,
                    CloseAudio,
                    QuerySpec,
                    LoadWAV_RW,
                    QuickLoad_RAW,
                    VolumeChunk,
                    FreeChunk,
                    AllocateChannels,
                    PlayChannelTimed,
                    FadeInChannelTimed,
                    HaltChannel,
                    Pause,
                    Resume,
                    Volume,
                    ChannelFinished,
                    Playing,
                    Paused,
                    GetChunk,
                    LoadMUS_RW,
                    LoadMUS,
                    FreeMusic,
                    PlayMusic,
                    FadeInMusic,
                    VolumeMusic,
                    PauseMusic,
                    ResumeMusic,
                    HaltMusic,
                    FadeOutMusic,
                    PlayingMusic,
                    PausedMusic,
                    HookMusicFinished,
                    UnregisterAllEffects,
                    SetPanning,
                    SetDistance,
                    SetPosition,
                    Init,
                    Quit,
                    nullptr};
    InstallSDLMixerApi(api);
}

void FinishChannel(int channel)
{
    // Out-of-range channels are ignored silently; unlike HaltChannel, the callback runs even if
    // the channel was not playing.
    if (!ValidChannel(channel))
        return;
    s_state.channels[channel].playing = false;
    s_state.channels[channel].paused = false;
    if (s_state.channelFinished)
        s_state.channelFinished(channel);
}

void FinishMusic()
{
    s_state.musicPlaying = false;
    // The callback runs even when no music was playing.
    if (s_state.musicFinished)
        s_state.musicFinished();
}

int CountCalls(const std::string& prefix)
{
    int count = 0;
    for (const std::string& call : s_state.calls)
        if (call.compare(0, prefix.size(), prefix) == 0)
            ++count;
    return count;
}

void SetLoadWait(std::chrono::milliseconds wait)
{
    std::lock_guard<std::mutex> lock(s_loads.lock);
    s_loads.wait = wait;
}

int LoadsUnderWay()
{
    std::lock_guard<std::mutex> lock(s_loads.lock);
    return s_loads.now;
}

int MostLoadsAtOnce()
{
    std::lock_guard<std::mutex> lock(s_loads.lock);
    return s_loads.most;
}

std::string SomeBytes()
{
    // A mono 16-bit WAVE file of two samples at 22,050 Hz.
    static const char kHeader[] = "RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0"
                                  "data\x04\0\0\0";
    // sizeof minus one drops the literal's terminating null while keeping the embedded zero bytes,
    // and the four appended zero bytes are the two samples.
    return std::string(kHeader, sizeof kHeader - 1) + std::string(4, '\0');
}
} // namespace FakeMixer
