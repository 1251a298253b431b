#pragma once

#include "devices/AudioSink.h"
#include "devices/CSDLMixerSound.h"

// The SDL_mixer device's audio sink: each block becomes a raw chunk played as an effect.
class CSDLMixerAudioSink : public CSoundAudioSink, public CSDLMixerDeviceClient
{
  public:
    CSDLMixerAudioSink() = default;
    ~CSDLMixerAudioSink() override;

    int32_t Stream(const AudioBlockPtr& block) override;

  private:
    AudioBlockPtr m_currentBlock; ///< keeps the samples alive while the mixer plays them
    SoundPtr m_currentSound;
};
