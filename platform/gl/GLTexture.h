#pragma once

#include "platform/gl/GLCounted.h"
#include "platform/gl/GLTypes.h"

#include <memory>
#include <mutex>
#include <vector>

namespace GL
{

// GL texture names whose textures died, possibly on a loader thread; the driver deletes them on the
// main thread. A name belongs to one context generation: names of an earlier context are dropped.
struct TextureGraveyard
{
    std::mutex mutex;
    std::vector<uint32_t> names;
    uint32_t generation = 0;
};

// A texture whose level 0 lives in memory in its own format and byte order. The GL copy is made from
// it lazily when the texture is bound, so a texture survives the loss of the GL context unchanged.
class GLTexture : public Counted
{
  public:
    /// `levels` is what was asked for (0 for a full chain); only level 0 is kept.
    GLTexture(int32_t width, int32_t height, uint32_t levels, Format format,
              std::shared_ptr<TextureGraveyard> graveyard);
    ~GLTexture() override;

    int32_t Width() const
    {
        return m_width;
    }
    int32_t Height() const
    {
        return m_height;
    }
    Format GetFormat() const
    {
        return m_format;
    }
    uint32_t Levels() const
    {
        return m_levels;
    }
    int32_t Pitch() const
    {
        return m_pitch;
    }
    const uint8_t* Pixels() const
    {
        return m_pixels.data();
    }

    /// Level 0 only; false for any other level.
    bool GetLevelDesc(uint32_t level, LevelDesc& desc) const;
    /// Locks `rect` (the whole level when null) of level 0; one lock at a time.
    bool LockRect(LockedRect& locked, const Rect* rect, bool readOnly);
    bool UnlockRect();
    bool IsLocked() const
    {
        return m_locked;
    }

    /// Copies `srcRect` of `src` (in `srcFormat`, rows `srcPitch` apart) into `destRect` of level 0
    /// (the whole level when null), converting the format; both rectangles must have the same size.
    bool LoadFromMemory(const Rect* destRect, const void* src, Format srcFormat, int32_t srcPitch, const Rect& srcRect);

    /// Level 0 as RGBA bytes, top row first, for upload.
    void ToRGBA(std::vector<uint8_t>& out) const;

    /// Advanced by every write; the driver uploads again when it differs from what it uploaded.
    uint32_t Revision() const
    {
        return m_revision;
    }

    // The driver's GL copy: name, context generation and revision it was made from.
    uint32_t m_glName = 0;
    uint32_t m_glGeneration = 0;
    uint32_t m_glRevision = 0;
    uint32_t m_glFilter = 0;

  private:
    bool ClipToLevel(const Rect* rect, Rect& out) const;

    int32_t m_width, m_height;
    uint32_t m_levels;
    Format m_format;
    int32_t m_pitch;
    std::vector<uint8_t> m_pixels;
    bool m_locked = false;
    bool m_lockedReadOnly = false;
    uint32_t m_revision = 1;
    std::shared_ptr<TextureGraveyard> m_graveyard;
};

/// One pixel of `format` at `src` as a packed ARGB word.
uint32_t DecodePixel(Format format, const uint8_t* src);
/// Writes the packed ARGB word `argb` as one pixel of `format` at `dest`.
void EncodePixel(Format format, uint32_t argb, uint8_t* dest);

} // namespace GL
