#pragma once

#include <cstdint>

/// Where the pixels of a mask came from; None for a mask never generated.
enum class MaskSourceType : int32_t
{
    None = 0,
    Texture = 1,
    Sprite = 2
};

// The pixels a mask is generated from: a region of a texture locked for reading from binding until the source is
// deleted. Pixels are 32-bit, their bytes in memory blue, green, red, alpha. Made for one generation.
class CMaskSource
{
  public:
    CMaskSource() = default;
    CMaskSource(const CMaskSource&) = delete;
    CMaskSource& operator=(const CMaskSource&) = delete;
    /// Releases the texture lock when one is held.
    virtual ~CMaskSource();

    virtual MaskSourceType GetType() const = 0;
    uint32_t GetWidth() const
    {
        return m_width;
    }
    uint32_t GetHeight() const
    {
        return m_height;
    }
    /// Pixels from one row of the locked texture to the next.
    uint32_t GetRowLength() const
    {
        return m_rowLength;
    }
    /// The first pixel of the region; null when nothing is locked.
    const uint8_t* GetPixels() const
    {
        return m_pixels;
    }
    /// Pixel (x, y) of the region as blue | green << 8 | red << 16 | alpha << 24; x and y must lie inside it.
    uint32_t GetPixel(uint32_t x, uint32_t y) const;
    bool IsFlippedHorizontally() const
    {
        return m_flipHorizontal;
    }
    bool IsFlippedVertically() const
    {
        return m_flipVertical;
    }
    /// 0 or -1 when none.
    int32_t GetTexture() const
    {
        return m_texture;
    }

  protected:
    /// Locks the texture `handle` whole for reading; the region becomes its image. A texture that cannot be
    /// locked leaves no pixels.
    void BindTexture(int32_t handle);
    /// Narrows the region to (x, y, width, height) of the image. Negative corners wrap around the image, a
    /// negative size reaches to the image's edge, and what reaches past the image is cut off.
    void NarrowRegion(float x, float y, float width, float height);
    void SetFlips(bool horizontal, bool vertical)
    {
        m_flipHorizontal = horizontal;
        m_flipVertical = vertical;
    }

  private:
    void Unlock();

    const uint8_t* m_pixels = nullptr; // inside the texture lock, valid while it is held
    int32_t m_texture = 0;
    uint32_t m_width = 0, m_height = 0;
    uint32_t m_rowLength = 0;
    bool m_flipHorizontal = false, m_flipVertical = false;
};
