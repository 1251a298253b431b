#include "devices/CSDLMixerDevice.h"

#include "core/Log.h"
#include "devices/CSDLMixerAudioSink.h"
#include "devices/SDLMixerApi.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace
{
const char* const kChannel = "core.sound.sdlmixer";
// A slot index is one byte and the music slot takes the last one.
constexpr uint32_t kMaxMixChannels = CSoundDeviceChannelMixer::kMaxSlots - 1;
// SDL's memory read streams take an int size.
constexpr uint32_t kMaxReadSize = 0x7FFFFFFFu;

// The mixer's decoder start-up; kept apart so leak checkers can tell its allocations from ours.
int StartOggSupport(const SDLMixerApi& api)
{
    return api.Init(MIX_INIT_OGG);
}

// SDL's converter between a sound's format and the output's has room for a few steps only; each doubling or halving
// of the sample rate takes one.
constexpr uint32_t kMaxRateFactor = 16;

uint32_t ReadLittle(const unsigned char* bytes, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// Whether SDL's converter would run out of steps between `rate` and the output's `outputRate` (0: not known).
bool RateFarFrom(uint32_t rate, uint32_t outputRate)
{
    return outputRate != 0 && (rate < outputRate / kMaxRateFactor || rate / kMaxRateFactor > outputRate);
}

// The mixer's readers of WAVE files take them on trust. The stream reader allocates what the length of a chunk up to
// the format says (up to 4 GB from a corrupted header), frees its buffer twice when the first chunk other than "fact"
// or "LIST" is not the format, and searches for the data without end when a chunk runs past the end or there is none.
// Both overrun SDL's table of conversion steps when the format has no channels or a rate far from the output's
// `outputRate` (0: not known). The effect reader allocates what the data chunk's length says before it reads it, so
// `wholeData` asks for the data chunk within the bytes; the stream reader plays what there is of a data chunk cut
// short. Why the bytes, when a RIFF WAVE file, would take a reader there; null when they are no such file or are safe.
const char* UnsafeWave(const void* memory, uint32_t size, uint32_t outputRate, bool wholeData)
{
    const auto* bytes = static_cast<const unsigned char*>(memory);
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return nullptr;
    bool formatRead = false;
    for (uint32_t at = 12;;)
    {
        if (size - at < 8)
            return formatRead ? "the WAVE data has no data chunk" : "the WAVE data ends before its format chunk";
        const unsigned char* chunk = bytes + at;
        const uint32_t length = ReadLittle(chunk + 4, 4);
        if (formatRead && std::memcmp(chunk, "data", 4) == 0)
            return wholeData && length > size - at - 8 ? "the WAVE data chunk runs past the end of the data" : nullptr;
        if (length > size - at - 8)
            return "a WAVE chunk runs past the end of the data";
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            formatRead = true;
            // SDL keeps the channel count in a byte.
            if (length >= 8 && ReadLittle(chunk + 10, 2) % 256 == 0)
                return "the WAVE format has no channels";
            if (length >= 8 && RateFarFrom(ReadLittle(chunk + 12, 4), outputRate))
                return "the WAVE sample rate is too far from the output's";
        }
        else if (!formatRead && std::memcmp(chunk, "fact", 4) != 0 && std::memcmp(chunk, "LIST", 4) != 0)
            return "the WAVE data has no format chunk first";
        at += 8 + length;
    }
}

// The Vorbis identification header that opens the first Ogg page, with its channels and rate; null when the bytes
// are no Ogg Vorbis file.
const unsigned char* VorbisIdentification(const void* memory, uint32_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(memory);
    if (size < 27 || std::memcmp(bytes, "OggS", 4) != 0)
        return nullptr;
    const uint32_t packet = 27u + bytes[26]; // after the page header and its segment table
    if (size - 16 < packet || std::memcmp(bytes + packet, "\x01vorbis", 7) != 0)
        return nullptr;
    return bytes + packet;
}

// The mixer decodes an Ogg Vorbis effect whole and converts it with SDL's converter, which overruns its table of
// steps when the identification header on the first page claims a rate far from the output's. Why the bytes, when
// such a file, would take it there; null otherwise. Streams decode through another path.
const char* UnsafeVorbisEffect(const void* memory, uint32_t size, uint32_t outputRate)
{
    const unsigned char* identification = VorbisIdentification(memory, size);
    return identification && RateFarFrom(ReadLittle(identification + 12, 4), outputRate)
               ? "the Vorbis sample rate is too far from the output's"
               : nullptr;
}

// The mixer's loaders pick a reader by the first bytes, and its other readers take crafted bytes badly (the FLAC
// reader leaks on failure, the MP3 reader makes a stream of any bytes that start like a tag): sounds are WAVE or Ogg
// Vorbis files. Why the bytes are refused before the mixer sees them, or null.
const char* UnsafeSound(const void* memory, uint32_t size, uint32_t outputRate, bool effect)
{
    if (!memory || size == 0)
        return nullptr; // nothing to load; the loaders report that
    const auto* bytes = static_cast<const unsigned char*>(memory);
    const bool wave = size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0;
    if (!wave && !VorbisIdentification(memory, size))
        return "not a WAVE or Ogg Vorbis file";
    if (wave)
        return UnsafeWave(memory, size, outputRate, effect);
    return effect ? UnsafeVorbisEffect(memory, size, outputRate) : nullptr;
}

// The mixer's loaders share its decoders' state, and sounds load on the sound worker and, for entries loaded at
// once, on the main thread: one load at a time.
std::mutex& LoaderLock()
{
    static std::mutex lock;
    return lock;
}

// The decoder of a stream sound made by this device; null for any other sound.
Mix_Music* MusicOf(const CSound* sound)
{
    auto* mixerSound = dynamic_cast<const CSDLMixerSound*>(sound);
    return mixerSound && mixerSound->GetWave() ? static_cast<Mix_Music*>(mixerSound->GetWave()->GetMusic()) : nullptr;
}

// Plays the music once, faded in over `fadeIn` milliseconds when not 0; the mixer's result.
int PlayMusicOnce(const SDLMixerApi& api, Mix_Music* music, int fadeIn)
{
    return fadeIn != 0 ? api.FadeInMusic(music, 1, fadeIn) : api.PlayMusic(music, 1);
}

int32_t WithBit(int32_t handle, uint32_t bit, bool on)
{
    const uint32_t word = static_cast<uint32_t>(handle);
    return static_cast<int32_t>(on ? (word | bit) : (word & ~bit));
}
} // namespace

CSDLMixerDevice::CSDLMixerDevice()
{
    InitSoundPlayParams(&m_streamDefaults);
    InitSoundPlayParams(&m_musicDefaults);
    InitSoundPlayParams(&m_effectDefaults);
    InitSoundPlayParams(&m_currentStreamParams);
}

CSDLMixerDevice::~CSDLMixerDevice()
{
    m_currentStream.reset();
}

bool CSDLMixerDevice::IsMusicSlot(int32_t handle) const
{
    return m_musicSlotWord != ChannelHandle::kInvalid &&
           ChannelHandle::SlotKey(handle) == ChannelHandle::SlotKey(m_musicSlotWord);
}

int32_t CSDLMixerDevice::ChannelOf(int32_t handle) const
{
    auto it = m_keyMap.find(ChannelHandle::SlotKey(handle));
    return it == m_keyMap.end() ? -1 : it->second;
}

bool CSDLMixerDevice::Initialize()
{
    ReadSettings();
    if (m_sampleRate == 0)
        m_sampleRate = 22050;
    if (m_masterChannels == 0)
        m_masterChannels = 2;
    if (m_mixChannels == 0)
        m_mixChannels = 8;
    if (m_buffer == 0)
        m_buffer = 4096;
    m_mixChannels = std::min(m_mixChannels, kMaxMixChannels);

    if (!LoadSDLMixerApi())
    {
        LogPrint(LOG_FATAL, kChannel, "Failed to load SDL_mixer API");
        return false;
    }
    LogPrint(LOG_TRACE, kChannel, "SDL_mixer API loaded successfully");

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0)
    {
        LogPrint(LOG_FATAL, kChannel, "Failed to initialize SDL audio sub-system. Error message: %s", SDL_GetError());
        return false;
    }
    m_audioStarted = true;
    LogPrint(LOG_TRACE, kChannel, "SDL audio sub-system initialized");

    const SDLMixerApi& api = GetSDLMixerApi();
    if ((StartOggSupport(api) & MIX_INIT_OGG) == 0)
    {
        LogPrint(LOG_FATAL, kChannel, "Failed to init required OGG support! Error message: %s", SDL_GetError());
        return false;
    }
    if (api.OpenAudio(static_cast<int>(m_sampleRate), ToSDLAudioFormat(m_format), static_cast<int>(m_masterChannels),
                      static_cast<int>(m_buffer)) != 0)
    {
        LogPrint(LOG_FATAL, kChannel, "Failed to initialize SDL_mixer. Error message: %s", SDL_GetError());
        return false;
    }
    LogPrint(LOG_TRACE, kChannel, "SDL_mixer initialized");

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    const bool queried = api.QuerySpec(&frequency, &format, &channels) != 0;
    m_outputRate = queried && frequency > 0 ? static_cast<uint32_t>(frequency) : m_sampleRate;
    if (queried)
        LogPrint(LOG_INFO, kChannel, "Initialized with sample rate %d, format %u, %d channel(s), buffer size %u",
                 frequency, static_cast<unsigned>(format), channels, m_buffer);
    else
        LogPrint(LOG_DEBUG, kChannel, "Unable to query sound device info. Error message: %s", SDL_GetError());

    api.AllocateChannels(static_cast<int>(m_mixChannels));
    AllocateChannelSlots();

    // Reports left over from an earlier device name channels of another table.
    SDLMixerFinishedQueue& queue = GetSDLMixerFinishedQueue();
    {
        std::lock_guard<std::recursive_mutex> guard(queue.lock);
        queue.channels.clear();
    }
    queue.pendingMusic.store(0);
    queue.musicFinished = false;

    api.ChannelFinished(&OnChannelFinishedCallback);
    api.HookMusicFinished(&OnMusicFinishedCallback);
    BuildSilenceChunk(format, frequency, channels);
    m_opened = true;
    return true;
}

void CSDLMixerDevice::AllocateChannelSlots()
{
    ResetSlots(m_mixChannels + 1);
    m_channelMap.clear();
    m_keyMap.clear();
    for (uint32_t c = 0; c < m_mixChannels; ++c)
    {
        const int32_t word = AllocateSlot();
        if (word == ChannelHandle::kInvalid)
            break;
        m_channelMap[static_cast<int32_t>(c)] = word;
        m_keyMap[ChannelHandle::SlotKey(word)] = static_cast<int32_t>(c);
    }
    const int32_t word = AllocateSlot();
    if (word == ChannelHandle::kInvalid)
        m_musicSlotWord = ChannelHandle::kInvalid;
    else
    {
        const uint32_t music = (static_cast<uint32_t>(word) & 0x00FFFFFFu) | (ChannelHandle::kMusicSlotFlags << 24);
        m_musicSlotWord = static_cast<int32_t>(music);
        Slot(ChannelHandle::SlotIndex(word))->word = m_musicSlotWord;
    }
    InitSoundPlayParams(&m_streamDefaults);
}

void CSDLMixerDevice::Shutdown()
{
    const bool wasOpened = m_opened;
    m_opened = false;
    const SDLMixerApi& api = GetSDLMixerApi();
    // A device that never opened skips every mixer call: its table may be incomplete.
    if (wasOpened)
    {
        api.ChannelFinished(nullptr);
        api.HookMusicFinished(nullptr);
        api.HaltChannel(-1);
        api.HaltMusic();
    }
    ReleaseStream();
    m_channelMap.clear();
    m_keyMap.clear();
    ResetSlots(Capacity());
    m_musicSlotWord = ChannelHandle::kInvalid;
    WriteSettings();

    if (wasOpened)
    {
        api.CloseAudio();
        while (api.Init(0) != 0)
            api.Quit();
    }
    if (m_audioStarted)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_audioStarted = false;
    }
    if (wasOpened)
    {
        if (!UnloadSDLMixerApi())
            LogPrint(LOG_ERROR, kChannel, "Failed to unload SDL_mixer API");
    }
    else if (GetSDLMixerApi().module)
        UnloadSDLMixerApi();
    FreeSilenceChunk();
}

void CSDLMixerDevice::Update(float)
{
    SDLMixerFinishedQueue& queue = GetSDLMixerFinishedQueue();
    // Take the reports out under the lock but release the slots after it: dropping a sound frees its
    // chunk, which takes the mixer's audio lock, and the audio thread takes ours while holding that one.
    std::set<int> finished;
    {
        std::lock_guard<std::recursive_mutex> guard(queue.lock);
        finished.swap(queue.channels);
    }
    for (int channel : finished)
    {
        auto it = m_channelMap.find(channel);
        if (it != m_channelMap.end())
            ReleaseSlotSound(it->second);
    }
    if (queue.pendingMusic.load() >= 1 && queue.pendingMusic.fetch_sub(1) - 1 == 0)
        queue.musicFinished = true;

    if (queue.musicFinished)
    {
        queue.musicFinished = false;
        OnMusicFinished();
    }
}

void CSDLMixerDevice::OnMusicFinished()
{
    const SDLMixerApi& api = GetSDLMixerApi();
    if (!m_opened)
        return;
    api.HaltMusic();
    if (m_currentStreamParams.loops != 0)
    {
        --m_currentStreamParams.loops;
        if (m_currentStreamParams.loops == 0)
        {
            ReleaseStream();
            return;
        }
    }
    Mix_Music* music = MusicOf(m_currentStream.get());
    if (!music)
    {
        ReleaseStream();
        return;
    }
    PlayMusicOnce(api, music, m_currentStreamParams.fadeIn);
}

void CSDLMixerDevice::ReleaseStream()
{
    m_currentStream.reset();
    InitSoundPlayParams(&m_currentStreamParams);
}

void CSDLMixerDevice::KeepStream(const SoundPtr& sound, const SoundPlayParams& params)
{
    m_currentStream = sound;
    m_currentStreamParams = params;
}

int32_t CSDLMixerDevice::PlayEffect(uint32_t resource)
{
    InitSoundPlayParams(&m_effectDefaults);
    return PlayEffectWith(resource, m_effectDefaults);
}

int32_t CSDLMixerDevice::PlayMusic(uint32_t resource)
{
    InitSoundPlayParams(&m_musicDefaults);
    return PlayMusicWith(resource, m_musicDefaults);
}

int32_t CSDLMixerDevice::PlayStream(uint32_t resource)
{
    InitSoundPlayParams(&m_streamDefaults);
    return PlayStreamWith(resource, m_streamDefaults);
}

int32_t CSDLMixerDevice::StartEffect(const SoundPtr& sound, const SoundPlayParams& params)
{
    if (!m_opened || !sound || sound->GetKind() != CSound::Effect)
        return ChannelHandle::kInvalid;
    auto* mixerSound = dynamic_cast<CSDLMixerSound*>(sound.get());
    Mix_Chunk* chunk = mixerSound && mixerSound->GetWave() ? mixerSound->GetWave()->GetChunk() : nullptr;
    if (!chunk)
        return ChannelHandle::kInvalid;

    const int loops = params.loops == 0 ? -1 : (params.loops == 1 ? 0 : params.loops);
    const int ticks = params.timeLimit == 0 ? -1 : params.timeLimit;
    const SDLMixerApi& api = GetSDLMixerApi();
    const int channel = params.fadeIn != 0 ? api.FadeInChannelTimed(-1, chunk, loops, params.fadeIn, ticks)
                                           : api.PlayChannelTimed(-1, chunk, loops, ticks);
    if (channel < 0)
    {
        LogPrint(LOG_DEBUG, kChannel, "Failed to play effect. Error: %s", SDL_GetError());
        return ChannelHandle::kInvalid;
    }
    {
        // A finish reported for the channel's previous sound must not release the new one.
        SDLMixerFinishedQueue& queue = GetSDLMixerFinishedQueue();
        std::lock_guard<std::recursive_mutex> guard(queue.lock);
        queue.channels.erase(channel);
    }
    auto it = m_channelMap.find(channel);
    if (it == m_channelMap.end())
    {
        api.HaltChannel(channel);
        return ChannelHandle::kInvalid;
    }
    const int32_t handle = AssignSound(it->second, sound);
    SetVolume(handle, params.volume);
    SetPanning(handle, params.panning);
    return handle;
}

int32_t CSDLMixerDevice::StartStream(const SoundPtr& sound, const SoundPlayParams& params)
{
    if (!m_opened)
        return ChannelHandle::kInvalid;
    const SDLMixerApi& api = GetSDLMixerApi();
    if (m_currentStream && m_currentStream == sound)
    {
        m_currentStreamParams = params;
        const SoundSlot* slot = Slot(ChannelHandle::SlotIndex(m_musicSlotWord));
        const int32_t current = slot ? slot->word : ChannelHandle::kInvalid;
        SetVolume(current, params.volume);
        if (IsPaused(current))
            Resume(current);
        return current;
    }
    ReleaseStream();
    api.HaltMusic();

    if (!sound || sound->GetKind() != CSound::Stream)
        return ChannelHandle::kInvalid;
    Mix_Music* music = MusicOf(sound.get());
    if (!music)
        return ChannelHandle::kInvalid;
    if (PlayMusicOnce(api, music, params.fadeIn) < 0)
    {
        LogPrint(LOG_DEBUG, kChannel, "Failed to play stream music. Error: %s", SDL_GetError());
        return ChannelHandle::kInvalid;
    }
    const int32_t handle = AssignSound(m_musicSlotWord, sound);
    SetVolume(handle, params.volume);
    if (params.loops != 1)
        KeepStream(sound, params);
    return handle;
}

void CSDLMixerDevice::Stop(int32_t handle)
{
    if (!m_opened || !IsLiveHandle(handle))
        return;
    const SDLMixerApi& api = GetSDLMixerApi();
    if (IsMusicSlot(handle))
    {
        ReleaseStream();
        api.HaltMusic();
        return;
    }
    const int32_t channel = ChannelOf(handle);
    if (channel < 0)
        return;
    // Playing the silence replaces the sound; the mixer then reports the channel finished and the next
    // tick releases the slot.
    Mix_Chunk* silence = GetSilenceChunk();
    if (silence->alen > 0)
        api.PlayChannelTimed(channel, silence, 0, -1);
    else
        api.HaltChannel(channel);
}

void CSDLMixerDevice::Pause(int32_t handle)
{
    if (!m_opened || !IsLiveHandle(handle))
        return;
    if (IsMusicSlot(handle))
        GetSDLMixerApi().PauseMusic();
    else if (const int32_t channel = ChannelOf(handle); channel >= 0)
        GetSDLMixerApi().Pause(channel);
}

void CSDLMixerDevice::Resume(int32_t handle)
{
    if (!m_opened || !IsLiveHandle(handle))
        return;
    if (IsMusicSlot(handle))
        GetSDLMixerApi().ResumeMusic();
    else if (const int32_t channel = ChannelOf(handle); channel >= 0)
        GetSDLMixerApi().Resume(channel);
}

void CSDLMixerDevice::PauseAll()
{
    if (!m_opened)
        return;
    GetSDLMixerApi().Pause(-1);
    GetSDLMixerApi().PauseMusic();
}

void CSDLMixerDevice::ResumeAll()
{
    if (!m_opened)
        return;
    GetSDLMixerApi().Resume(-1);
    GetSDLMixerApi().ResumeMusic();
}

void CSDLMixerDevice::StopAll()
{
    if (!m_opened)
        return;
    GetSDLMixerApi().HaltChannel(-1);
    GetSDLMixerApi().HaltMusic();
}

int32_t CSDLMixerDevice::GetChannelState(int32_t handle)
{
    if (!m_opened || !IsAllocatedHandle(handle))
        return ChannelHandle::kInvalid;
    const SDLMixerApi& api = GetSDLMixerApi();
    bool playing = false;
    bool paused = false;
    if (IsMusicSlot(handle))
    {
        playing = api.PlayingMusic() != 0;
        paused = api.PausedMusic() != 0;
    }
    else if (const int32_t channel = ChannelOf(handle); channel >= 0)
    {
        playing = api.Playing(channel) != 0;
        paused = api.Paused(channel) != 0;
    }
    return WithBit(WithBit(handle, ChannelHandle::kPlaying, playing), ChannelHandle::kPaused, paused);
}

int32_t CSDLMixerDevice::GetSlotState(int32_t slotWord)
{
    if (slotWord == ChannelHandle::kInvalid)
        return ChannelHandle::kInvalid;
    const SoundSlot* slot = Slot(ChannelHandle::SlotIndex(slotWord));
    if (!slot)
        return ChannelHandle::kInvalid;
    return GetChannelState(slot->word);
}

int32_t CSDLMixerDevice::SyncChannelState(int32_t handle)
{
    if (!IsLiveHandle(handle))
        return 0;
    const int32_t current = Slot(ChannelHandle::SlotIndex(handle))->word;
    const int32_t state = GetChannelState(current);
    if (ChannelHandle::Has(state, ChannelHandle::kPaused) != ChannelHandle::Has(handle, ChannelHandle::kPaused))
    {
        if (ChannelHandle::Has(handle, ChannelHandle::kPaused))
            Pause(handle);
        else
            Resume(handle);
    }
    if (ChannelHandle::Has(state, ChannelHandle::kPlaying) != ChannelHandle::Has(handle, ChannelHandle::kPlaying) &&
        !ChannelHandle::Has(handle, ChannelHandle::kPlaying))
        Stop(handle);
    return GetChannelState(current);
}

void CSDLMixerDevice::SetVolume(int32_t handle, float volume)
{
    if (!IsLiveHandle(handle))
        return;
    SoundSlot* slot = Slot(ChannelHandle::SlotIndex(handle));
    slot->channelVolume = ClampSoundLevel(volume);
    ApplyChannelVolume(slot->word);
}

void CSDLMixerDevice::ApplyChannelVolume(int32_t slotWord)
{
    if (!m_opened || !IsLiveHandle(slotWord))
        return;
    const SoundSlot* slot = Slot(ChannelHandle::SlotIndex(slotWord));
    const SDLMixerApi& api = GetSDLMixerApi();
    if (IsMusicSlot(slotWord))
    {
        api.VolumeMusic(VolumeToMixer(slot->baseVolume * slot->channelVolume * m_musicVolume * m_masterVolume));
        return;
    }
    const int32_t channel = ChannelOf(slotWord);
    if (channel >= 0)
        api.Volume(channel, VolumeToMixer(m_soundVolume * slot->baseVolume * slot->channelVolume * m_masterVolume));
}

void CSDLMixerDevice::SetPanning(int32_t handle, float panning)
{
    if (!m_opened || !IsLiveHandle(handle) || !ChannelHandle::Has(handle, ChannelHandle::kEffect))
        return;
    const int32_t channel = ChannelOf(handle);
    if (channel < 0)
        return;
    const float p = ClampSoundLevel(panning, -1.0f, 1.0f);
    const int d = static_cast<int>(std::floor((p + 1.0f) * 0.5f * 254.0f));
    GetSDLMixerApi().SetPanning(channel, static_cast<Uint8>(254 - d), static_cast<Uint8>(d));
}

float CSDLMixerDevice::GetVolume(int32_t handle)
{
    if (!IsLiveHandle(handle))
        return 1.0f;
    return Slot(ChannelHandle::SlotIndex(handle))->channelVolume;
}

void CSDLMixerDevice::OnSoundVolumeChanged(float, float)
{
    if (!m_opened)
        return;
    for (const auto& entry : m_channelMap)
        if (const SoundSlot* slot = Slot(ChannelHandle::SlotIndex(entry.second)))
            ApplyChannelVolume(slot->word);
}

void CSDLMixerDevice::OnMusicVolumeChanged(float, float)
{
    if (!m_opened)
        return;
    if (const SoundSlot* slot = Slot(ChannelHandle::SlotIndex(m_musicSlotWord)))
        ApplyChannelVolume(slot->word);
}

void CSDLMixerDevice::OnMasterVolumeChanged(float, float)
{
    if (!m_opened)
        return;
    OnSoundVolumeChanged(m_soundVolume, m_soundVolume);
    OnMusicVolumeChanged(m_musicVolume, m_musicVolume);
}

void CSDLMixerDevice::OnMuteChanged(bool mute)
{
    SetMasterVolume(mute ? 0.0f : 1.0f);
}

SoundPtr CSDLMixerDevice::LoadEffect(const void* memory, uint32_t size)
{
    const SDLMixerApi& api = GetSDLMixerApi();
    SDLMixer::WavePtr wave(new SDLMixer::Wave());
    const char* unsafe = UnsafeSound(memory, size, m_outputRate, true);
    if (memory && size && size <= kMaxReadSize && api.LoadWAV_RW && !unsafe)
    {
        std::lock_guard<std::mutex> guard(LoaderLock());
        // The call frees the read stream.
        if (Mix_Chunk* chunk = api.LoadWAV_RW(SDL_RWFromConstMem(memory, static_cast<int>(size)), 1))
        {
            wave->SetChunk(chunk);
            return SoundPtr(new CSDLMixerSound(CSound::Effect, wave));
        }
    }
    LogPrint(LOG_ERROR, kChannel, "Failed to load effect. Error: %s", unsafe ? unsafe : SDL_GetError());
    return SoundPtr();
}

SoundPtr CSDLMixerDevice::LoadStream(const void* memory, uint32_t size)
{
    const SDLMixerApi& api = GetSDLMixerApi();
    SDLMixer::WavePtr wave(new SDLMixer::Wave());
    const char* unsafe = UnsafeSound(memory, size, m_outputRate, false);
    if (memory && size && size <= kMaxReadSize && api.LoadMUS_RW && !unsafe)
    {
        if (SDL_RWops* source = SDL_RWFromConstMem(memory, static_cast<int>(size)))
        {
            std::lock_guard<std::mutex> guard(LoaderLock());
            if (Mix_Music* music = api.LoadMUS_RW(source))
            {
                wave->SetMusic(music, source);
                return SoundPtr(new CSDLMixerSound(CSound::Stream, wave));
            }
            SDL_RWclose(source);
        }
    }
    LogPrint(LOG_ERROR, kChannel, "Failed to load stream. Error: %s", unsafe ? unsafe : SDL_GetError());
    return SoundPtr();
}

void CSDLMixerDevice::ReleaseSound(const SoundPtr& sound)
{
    if (auto* mixerSound = dynamic_cast<CSDLMixerSound*>(sound.get()))
        mixerSound->TakeWave();
}

AudioSinkPtr CSDLMixerDevice::CreateAudioSink()
{
    return AudioSinkPtr(new CSDLMixerAudioSink());
}
