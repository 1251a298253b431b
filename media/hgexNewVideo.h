#pragma once

#include "render/hgeSprite.h"

#include <memory>
#include <string>

struct VideoRecord;

// A sprite showing a video clip: it opens the clip (with its video record and texture) and draws the texture
// the video manager copies the clip's frames into. Main thread.
class hgexNewVideo : public hgeSprite
{
  public:
    /// No texture, an empty region, no clip.
    hgexNewVideo();
    /// Closes the clip and frees its texture.
    ~hgexNewVideo() override;
    hgexNewVideo(const hgexNewVideo&) = delete;
    hgexNewVideo& operator=(const hgexNewVideo&) = delete;

    /// Closes the current clip, then opens the clip `name` names in the virtual file system and shows it
    /// (texture and region of the clip's size). False when the name reaches no file, leaving the sprite as it
    /// was unless a clip was closed (its texture is gone: the sprite then has none); false too when the clip
    /// cannot be opened, leaving the sprite without texture and region.
    bool Load(const std::string& name);
    /// Closes the clip and frees its texture; the sprite is then left without texture and region.
    void Close();

    /// Draw as a sprite does. Once a frame has reached the texture every texel is opaque (the decoder writes
    /// alpha 255), so where the sprite's own colours are opaque as well, alpha blending would give each pixel
    /// the frame's colour unchanged: the frame is then drawn without blending, which spares reading back and
    /// mixing every pixel it covers. Other blend modes (additive) and translucent colours draw as for any
    /// sprite.
    void Draw(float x, float y);
    void DrawTransformed(float x, float y, float rotation, float hscale = 1.0f, float vscale = 0.0f);

    /// The open record (owned by this sprite), or null.
    VideoRecord* GetRecord() const
    {
        return m_record.get();
    }

  private:
    /// The blend mode a draw uses now: the sprite's own, without blending when it would change nothing.
    int32_t DrawingBlendMode() const;

    std::unique_ptr<VideoRecord> m_record;
};
