#pragma once

// Forward declarations of the media module.
class CMusicPlayer;
class hgexNewVideo;
class hgexVideoManager;
struct VideoRecord;

namespace MusicPlayer
{
class Context;
} // namespace MusicPlayer

namespace Resources
{
class SoundInstance;
class EffectInstance;
class MusicInstance;
class StreamInstance;
} // namespace Resources
