#pragma once

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

// Forward declarations and pointer aliases of the devices module.
class CSound;
class CSoundDevice;
class CSoundDeviceChannelMixer;
class CDummySoundDevice;
class CSDLMixerDevice;
class CSDLMixerSound;
class CSoundService;
class CSoundAudioSinkManager;
struct SoundPlayParams;
struct SoundSettings;

namespace Sound
{
class AudioSink;
}
namespace SDLMixer
{
class Wave;
}
struct AudioBlock;

class CInputDevice;
class CMouseDevice;
class CKeyboardDevice;
class CInputBrokerDevice;
class CInputDeviceManager;
class CInputControllerManager;
class CSDLInputSubSystem;

using SoundPtr = boost::intrusive_ptr<CSound>;
using AudioSinkPtr = boost::intrusive_ptr<Sound::AudioSink>;
using AudioBlockPtr = boost::intrusive_ptr<AudioBlock>;
