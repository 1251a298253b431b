/*
 * Plays each audio block through the active sound device as a raw effect chunk. It holds the block
 * and its sound until the next block or destruction, since the chunk points into the block's
 * samples.
 */
#include "devices/CSDLMixerAudioSink.h"

#include "devices/CSoundDevice.h"
#include "devices/SDLMixerApi.h"

CSDLMixerAudioSink::~CSDLMixerAudioSink()
{
    m_currentBlock.reset();
    m_currentSound.reset();
}

int32_t CSDLMixerAudioSink::Stream(const AudioBlockPtr& block)
{
    // The previous block and sound are dropped before any check, so a rejected block also ends the
    // earlier hold.
    m_currentBlock.reset();
    m_currentSound.reset();
    const SDLMixerApi& api = GetSDLMixerApi();
    CSoundDevice* device = CSoundDevice::GetActiveDevice();
    // Returns -1 for an empty or untagged block, a missing raw loader, or no active device.
    if (!block || block->formatTag == 0 || !block->samples || block->size == 0 || !api.QuickLoad_RAW || !device)
        return -1;
    // The chunk only points at the block's samples; freeing it leaves them to the block.
    Mix_Chunk* chunk = api.QuickLoad_RAW(const_cast<Uint8*>(block->samples), block->size);
    if (!chunk)
        return -1;
    SDLMixer::WavePtr wave(new SDLMixer::Wave());
    wave->SetChunk(chunk);
    m_currentSound = new CSDLMixerSound(CSound::Effect, wave);
    SoundPlayParams params;
    InitSoundPlayParams(&params);
    // The handle is returned as StartEffect gives it, and the block is kept whether or not
    // playback started.
    const int32_t handle = device->StartEffect(m_currentSound, params);
    m_currentBlock = block;
    return handle;
}
