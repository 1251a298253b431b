/*
 * Forward-declares the sound, input and graphics classes of the devices module and defines
 * boost::intrusive_ptr aliases for sounds, audio sinks, audio blocks, textures, texture locks and
 * render targets. Headers can name these types and hold such pointers without including their
 * definitions. Wherever a pointer is copied or destroyed, the full type's reference-count
 * functions must be visible, as boost::intrusive_ptr requires.
 */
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

class CGraphicsDevice;
class CDummyGraphicsDevice;
class CSDLDirect3D9Device;
class CTexture;
class CTextureLock;
class CRenderTarget;
struct GraphicsSettings;
struct TextureDescription;
struct TextureLockDescription;
namespace Graphics
{
class Presentation;
class Rasterizer;
struct Vertex;
struct Line;
struct Triple;
struct Quad;
} // namespace Graphics

using SoundPtr = boost::intrusive_ptr<CSound>;
using AudioSinkPtr = boost::intrusive_ptr<Sound::AudioSink>;
using AudioBlockPtr = boost::intrusive_ptr<AudioBlock>;
using TexturePtr = boost::intrusive_ptr<CTexture>;
using TextureLockPtr = boost::intrusive_ptr<CTextureLock>;
using RenderTargetPtr = boost::intrusive_ptr<CRenderTarget>;
