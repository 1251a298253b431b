/*
 * Holds the process-wide SDL_mixer function table and fills it by opening the mixer library and
 * looking up each function by name. It treats the function members as an array of pointer-sized
 * cells indexed like the name list. Loading, unloading, clearing and installing all act on that
 * one static table. The file also keeps the queue fed by the mixer's finished callbacks, a silence
 * chunk sized for the output format, and the format and volume conversions.
 */
#include "devices/SDLMixerApi.h"

#include "core/Log.h"
#include "devices/CSoundDevice.h"
#include "platform/os/DynamicModule.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
const char* const kChannel = "core.sound.sdlmixer.api";

// Indexed like the table's members, so the name at i fills cell i.
const char* const kFunctionNames[kSDLMixerApiFunctionCount] = {"Mix_OpenAudio",
                                                               "Mix_CloseAudio",
                                                               "Mix_QuerySpec",
                                                               "Mix_LoadWAV_RW",
                                                               "Mix_QuickLoad_RAW",
                                                               "Mix_VolumeChunk",
                                                               "Mix_FreeChunk",
                                                               "Mix_AllocateChannels",
                                                               "Mix_PlayChannelTimed",
                                                               "Mix_FadeInChannelTimed",
                                                               "Mix_HaltChannel",
                                                               "Mix_Pause",
                                                               "Mix_Resume",
                                                               "Mix_Volume",
                                                               "Mix_ChannelFinished",
                                                               "Mix_Playing",
                                                               "Mix_Paused",
                                                               "Mix_GetChunk",
                                                               "Mix_LoadMUS_RW",
                                                               "Mix_LoadMUS",
                                                               "Mix_FreeMusic",
                                                               "Mix_PlayMusic",
                                                               "Mix_FadeInMusic",
                                                               "Mix_VolumeMusic",
                                                               "Mix_PauseMusic",
                                                               "Mix_ResumeMusic",
                                                               "Mix_HaltMusic",
                                                               "Mix_FadeOutMusic",
                                                               "Mix_PlayingMusic",
                                                               "Mix_PausedMusic",
                                                               "Mix_HookMusicFinished",
                                                               "Mix_UnregisterAllEffects",
                                                               "Mix_SetPanning",
                                                               "Mix_SetDistance",
                                                               "Mix_SetPosition",
                                                               "Mix_Init",
                                                               "Mix_Quit"};

// The order in which the functions are resolved (and missing ones reported).
const int kResolveOrder[kSDLMixerApiFunctionCount] = {0,  2,  26, 27, 10, 1,  18, 19, 20, 6,  21, 22, 23,
                                                      24, 25, 3,  4,  28, 29, 15, 16, 8,  9,  11, 12, 13,
                                                      14, 7,  17, 5,  31, 32, 33, 34, 30, 35, 36};

// Zero-initialised, so every cell starts absent and the module null.
SDLMixerApi s_api{};
// Read only when LoadSDLMixerApi has no module yet. A new name takes effect after
// UnloadSDLMixerApi or ClearSDLMixerApi drops the module.
std::string s_libraryName = kDefaultSDLMixerLibrary;

// The table's function entries seen as raw storage, one pointer-sized cell per function.
struct Entry
{
    unsigned char bytes[sizeof(void (*)())];
};
// The cell view needs exactly 37 cells followed by the module pointer with no padding between
// them; otherwise index arithmetic would land on the wrong member.
static_assert(sizeof(SDLMixerApi) == kSDLMixerApiFunctionCount * sizeof(Entry) + sizeof(void*),
              "the table is 37 function pointers and the module");

Entry* Entries(SDLMixerApi& api)
{
    return reinterpret_cast<Entry*>(&api);
}

// A cell counts as present when its bytes differ from those of a value-initialised cell; the
// comparison is bytewise, so no function-pointer type is needed.
bool EntryPresent(SDLMixerApi& api, int index)
{
    static const Entry s_empty{};
    return std::memcmp(&Entries(api)[index], &s_empty, sizeof(Entry)) != 0;
}

Mix_Chunk s_silence{};
std::vector<uint8_t> s_silenceBuffer;
} // namespace

SDLMixerApi& GetSDLMixerApi()
{
    return s_api;
}

const char* SDLMixerApiFunctionName(int index)
{
    return index >= 0 && index < kSDLMixerApiFunctionCount ? kFunctionNames[index] : nullptr;
}

void SetSDLMixerLibraryName(const std::string& name)
{
    s_libraryName = name.empty() ? std::string(kDefaultSDLMixerLibrary) : name;
}

const std::string& GetSDLMixerLibraryName()
{
    return s_libraryName;
}

bool IsSDLMixerApiComplete()
{
    for (int i = 0; i < kSDLMixerApiFunctionCount; ++i)
        if (!EntryPresent(s_api, i))
            return false;
    return true;
}

bool LoadSDLMixerApi()
{
    // A complete table, whether loaded earlier or installed by the caller, is kept as it is, and
    // no library is opened.
    if (IsSDLMixerApiComplete())
        return true;
    // A module left by an earlier partial load is reused, so a retry repeats the lookups in the
    // same library.
    if (!s_api.module)
        s_api.module = Platform::LoadModule(s_libraryName.c_str());
    if (!s_api.module)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to load SDL_mixer library");
        return false;
    }
    bool complete = true;
    // Every name is looked up even after a failure, so one pass logs all the missing functions;
    // null results are stored too.
    for (int index : kResolveOrder)
    {
        void* symbol = Platform::GetModuleSymbol(s_api.module, kFunctionNames[index]);
        if (!symbol)
        {
            LogPrint(LOG_ERROR, kChannel, "Failed to load %s", kFunctionNames[index]);
            complete = false;
        }
        std::memcpy(&Entries(s_api)[index], &symbol, sizeof(Entry));
    }
    return complete;
}

bool UnloadSDLMixerApi()
{
    void* module = s_api.module;
    // The table is zeroed before the module is freed, and even when there is none, so no pointer
    // into a freed library is left in it.
    s_api = SDLMixerApi{};
    if (!module)
        return false;
    return Platform::FreeModule(module);
}

void ClearSDLMixerApi()
{
    s_api = SDLMixerApi{};
}

void InstallSDLMixerApi(const SDLMixerApi& api)
{
    s_api = api;
}

uint16_t ToSDLAudioFormat(uint32_t format)
{
    switch (format)
    {
    case 1:
        return AUDIO_U8;
    case 2:
        return AUDIO_S8;
    case 3:
        return AUDIO_U16LSB;
    default:
        return AUDIO_S16LSB;
    }
}

SDLMixerFinishedQueue& GetSDLMixerFinishedQueue()
{
    // Created on first use; the language makes the creation itself thread-safe.
    static SDLMixerFinishedQueue* s_queue = new SDLMixerFinishedQueue();
    return *s_queue;
}

void OnChannelFinishedCallback(int channel)
{
    SDLMixerFinishedQueue& queue = GetSDLMixerFinishedQueue();
    // Guards the channel set against the device reading it from another thread. The mutex is
    // recursive, so a thread that already holds it can lock it again here.
    std::lock_guard<std::recursive_mutex> guard(queue.lock);
    queue.channels.insert(channel);
}

void OnMusicFinishedCallback()
{
    // Music reports are only counted, atomically, so no lock is taken on this path.
    GetSDLMixerFinishedQueue().pendingMusic.fetch_add(1);
}

Mix_Chunk* GetSilenceChunk()
{
    return &s_silence;
}

void BuildSilenceChunk(uint16_t format, int frequency, int channels)
{
    FreeSilenceChunk();
    // Samples in 5 ms across all channels, truncated: 44100 Hz stereo gives 44100 * 0.005 * 2 =
    // 441, which needs 882 zero bytes for a 16-bit format.
    const int samples = static_cast<int>(frequency * 0.005 * channels);
    int bytesPerSample = 0;
    switch (format)
    {
    case AUDIO_U8:
    case AUDIO_S8:
        bytesPerSample = 1;
        break;
    case AUDIO_U16LSB:
    case AUDIO_U16MSB:
    case AUDIO_S16LSB:
    case AUDIO_S16MSB:
        bytesPerSample = 2;
        break;
    // An unknown format, or a sample count of zero or less, leaves the chunk empty, as
    // FreeSilenceChunk made it.
    default:
        return;
    }
    if (samples <= 0)
        return;
    s_silenceBuffer.assign(static_cast<size_t>(samples) * bytesPerSample, 0);
    // The samples live in the vector, and allocated is 0, so the chunk does not own them; the
    // chunk stays valid until the vector is rebuilt or freed.
    s_silence.allocated = 0;
    s_silence.abuf = s_silenceBuffer.data();
    s_silence.alen = static_cast<Uint32>(s_silenceBuffer.size());
    s_silence.volume = 0;
}

void FreeSilenceChunk()
{
    // The chunk is cleared before its storage goes. Swapping with an empty vector releases the
    // capacity, which clear would keep.
    s_silence = Mix_Chunk{};
    std::vector<uint8_t>().swap(s_silenceBuffer);
}

int VolumeToMixer(float volume)
{
    // Zero, negative and NaN volumes all give 0, since each fails the greater-than test.
    if (!(volume > 0.0f))
        return 0;
    // Values above 1 are clamped to 1; 0.5 gives floor(0.5 * 128) = 64.
    return static_cast<int>(std::floor(std::min(1.0f, volume) * MIX_MAX_VOLUME));
}
