/*
 * Frees the mixer data a wave holds and reads or sets a sound's volume. A wave frees its chunk or
 * music through the loaded function table, then closes its read stream. Each setter releases the
 * previous data first. Effects map the chunk's mixer level to 0..1; streams report full volume and
 * ignore SetVolume.
 */
#include "devices/CSDLMixerSound.h"

#include "devices/SDLMixerApi.h"

#include <SDL.h>

namespace SDLMixer
{

Wave::~Wave()
{
    Release();
}

void Wave::SetChunk(Mix_Chunk* chunk)
{
    Release();
    if (!chunk)
        return;
    m_data = chunk;
    m_type = Chunk;
}

void Wave::SetMusic(void* music, SDL_RWops* source)
{
    Release();
    // The source is stored before the null check, so a failed music load still closes its stream
    // at release.
    m_source = source;
    if (!music)
        return;
    m_data = music;
    m_type = Music;
}

void Wave::Release()
{
    const SDLMixerApi& api = GetSDLMixerApi();
    if (m_type == Chunk && api.FreeChunk)
        api.FreeChunk(static_cast<Mix_Chunk*>(m_data));
    else if (m_type == Music && api.FreeMusic)
        api.FreeMusic(static_cast<Mix_Music*>(m_data));
    // The music read from the stream until now; the mixer never closes it.
    if (m_source)
        SDL_RWclose(m_source);
    m_data = nullptr;
    m_type = None;
    m_source = nullptr;
}

} // namespace SDLMixer

float CSDLMixerSound::GetVolume() const
{
    if (GetKind() == Stream)
        return 1.0f;
    Mix_Chunk* chunk = m_wave ? m_wave->GetChunk() : nullptr;
    const SDLMixerApi& api = GetSDLMixerApi();
    if (!chunk || !api.VolumeChunk)
        return 0.0f;
    // Passing -1 queries the level without changing it; for example, 64 gives 64/128 = 0.5.
    const int level = api.VolumeChunk(chunk, -1);
    if (level < 0)
        return 0.0f;
    return static_cast<float>(level > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : level) / MIX_MAX_VOLUME;
}

void CSDLMixerSound::SetVolume(float volume)
{
    if (GetKind() != Effect)
        return;
    Mix_Chunk* chunk = m_wave ? m_wave->GetChunk() : nullptr;
    const SDLMixerApi& api = GetSDLMixerApi();
    if (chunk && api.VolumeChunk)
        api.VolumeChunk(chunk, VolumeToMixer(volume));
}

SDLMixer::WavePtr CSDLMixerSound::TakeWave()
{
    SDLMixer::WavePtr wave;
    // The swap leaves m_wave null, so this sound drops its reference.
    wave.swap(m_wave);
    return wave;
}
