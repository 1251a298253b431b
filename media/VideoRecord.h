#pragma once

#include <cstdint>

namespace VideoKit
{
class Clip;
}

// One clip on screen: the kit's clip, the texture its frames are copied into and two flags. Owned by the video
// sprite that opened it; the video manager keeps it in its list (without owning it) while it is open.
struct VideoRecord
{
    VideoKit::Clip* clip = nullptr; ///< owned by the kit's manager; null before opening and once destroyed
    bool frameShown = false;        ///< a frame of the clip reached the texture
    bool playing = false;           ///< set by the video's user when it starts the clip
    int32_t texture = -1;           ///< texture handle, -1 for none
};

/// Takes `clip` (may be null), makes its texture and registers the record with the video manager.
void OpenVideoRecord(VideoRecord* record, VideoKit::Clip* clip);
/// Destroys the clip, leaves the video manager, frees the texture.
void CloseVideoRecord(VideoRecord* record);
/// Frees the texture, then makes one of the clip's size when there is a clip.
void RecreateVideoTexture(VideoRecord* record);
/// Destroys the clip (the texture keeps its last frame) and clears both flags.
void DestroyVideoClip(VideoRecord* record);

// What the video's users ask of its clip, without reaching the kit themselves.
/// Lets the clip's clock run; nothing without a clip.
void PlayVideoClip(VideoRecord* record);
/// Pauses the clip and rewinds it to its start; nothing without a clip.
void StopVideoClip(VideoRecord* record);
/// The record has a clip that is neither done nor paused, and its playing flag is set.
bool IsVideoClipRunning(const VideoRecord* record);
/// The clip's picture size; false (outputs untouched) without a clip.
bool GetVideoClipSize(const VideoRecord* record, int32_t& width, int32_t& height);
