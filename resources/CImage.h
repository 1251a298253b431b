#pragma once

#include "core/SmartBase.h"
#include "resources/Fwd.h"

#include <cstdint>
#include <memory>

/// Pixels of a decoded image, rows stored top row first. The format is kind × 65536 + component type
/// (kinds: 1 RGB, 2 RGBA, 3 BGR, 4 BGRA, 5 luminance, 6 alpha, 7 luminance-alpha; types: 1 float,
/// 2 unsigned byte, 3 unsigned short, 4 unsigned int); 0 means no format the devices can use.
class CImageData : public SmartBase::Atomic
{
  public:
    virtual uint32_t GetFormat() const = 0;
    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
    /// Size of the pixel data in bytes.
    virtual uint32_t GetSize() const = 0;
    /// Bytes per row.
    virtual uint32_t GetPitch() const = 0;
    virtual const uint8_t* GetData() const = 0;
};

/// Image data whose pixels are owned elsewhere.
class CReferenceImageData : public CImageData
{
};

/// Image data that owns a copy of its pixels, independent of the decoder and free to cross threads.
class COwnImageData : public CImageData
{
  public:
    COwnImageData() = default;
    /// A copy of `source`; stays empty (all 0) when the source has no pixels.
    explicit COwnImageData(const CImageData& source);

    uint32_t GetFormat() const override { return m_format; }
    uint32_t GetWidth() const override { return m_width; }
    uint32_t GetHeight() const override { return m_height; }
    uint32_t GetSize() const override { return m_size; }
    uint32_t GetPitch() const override { return m_pitch; }
    const uint8_t* GetData() const override { return m_pixels.get(); }

  private:
    uint32_t m_format = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_size = 0;
    uint32_t m_pitch = 0;
    std::unique_ptr<uint8_t[]> m_pixels;
};

/// A decoded image; its data may be replaced (by an owned copy, for instance).
class CImage : public SmartBase::Atomic
{
  public:
    const CImageDataPtr& GetData() const { return m_data; }
    void SetData(const CImageDataPtr& data) { m_data = data; }

  private:
    CImageDataPtr m_data;
};

/// Replaces the image's data by a copy that owns its pixels.
void CreateOwnImageData(CImage& image);

/// Which channel order decoded images are given in: 0 or 1 red first (kinds 1 and 2), 2 or 3 blue first
/// (kinds 3 and 4). 1 at start; a device that wants blue first sets it when it initialises.
int GetPreferredChannelOrder();
void SetPreferredChannelOrder(int order);
