#pragma once

#include "core/SmartBase.h"
#include "devices/CSound.h"

#include <boost/intrusive_ptr.hpp>

struct SDL_RWops;
struct Mix_Chunk;

/// Marker base of the classes that belong to the SDL_mixer device.
class CSDLMixerDeviceClient
{
  protected:
    ~CSDLMixerDeviceClient() = default;
};

namespace SDLMixer
{
// Mixer data of one sound: a chunk or a music, freed through the function table when the last
// reference goes. A music keeps the read stream it decodes from and closes it after the music.
class Wave : public SmartBase::Atomic
{
  public:
    enum Type : int32_t
    {
        None = 0,
        Chunk = 1,
        Music = 2
    };

    Wave() = default;
    ~Wave() override;

    void SetChunk(Mix_Chunk* chunk);
    void SetMusic(void* music, SDL_RWops* source);
    void Release();

    int32_t GetType() const
    {
        return m_type;
    }
    Mix_Chunk* GetChunk() const
    {
        return m_type == Chunk ? static_cast<Mix_Chunk*>(m_data) : nullptr;
    }
    void* GetMusic() const
    {
        return m_type == Music ? m_data : nullptr;
    }

  private:
    void* m_data = nullptr;
    int32_t m_type = None;
    SDL_RWops* m_source = nullptr;
};

using WavePtr = boost::intrusive_ptr<Wave>;
} // namespace SDLMixer

// A sound of the SDL_mixer device: an effect (a chunk) or a stream (a music).
class CSDLMixerSound : public CSound, public CSDLMixerDeviceClient
{
  public:
    CSDLMixerSound(int32_t kind, const SDLMixer::WavePtr& wave) : CSound(kind), m_wave(wave)
    {
    }

    float GetVolume() const override;
    float GetPanning() const override
    {
        return 0.0f;
    }
    void SetVolume(float volume) override;
    void SetPanning(float) override
    {
    }

    const SDLMixer::WavePtr& GetWave() const
    {
        return m_wave;
    }
    /// Takes the wave out; the mixer data goes with the wave's last reference.
    SDLMixer::WavePtr TakeWave();

  private:
    SDLMixer::WavePtr m_wave;
};
