#pragma once

#include "core/StringEdict.h"
#include "render/CHitBodyObject.h"
#include "render/CMaskSource.h"

#include <cstdint>
#include <vector>

/// How a mask decides its bits; None for a mask never generated.
enum class MaskKeyType : int32_t
{
    None = 0,
    Alpha = 1,
    Color = 2,
    Luminosity = 3
};

// One bit per pixel of a picture, centred on the mask's origin: local (0, 0) falls on pixel
// (width / 2, height / 2), halves rounded down. Bit (column, row) is number row x width + column, kept in 32-bit
// words lowest bit first. The bits are generated once (by Read or by CMaskGenerator) and never follow later
// changes of their picture.
class CHitBodyMask : public CHitBodyObject
{
  public:
    // How the bits were made, for writing the mask back.
    struct Description
    {
        MaskSourceType sourceType = MaskSourceType::None;
        ResourceName sourceName; // the texture's or sprite's registered name; empty when it had none
        MaskKeyType keyType = MaskKeyType::None;
        uint32_t keyValue = 0; // the threshold for alpha and luminosity, the packed colour for colour
    };

    /// The base keys, then a generation from the rest (CMaskGenerator::CreateContext); failures are logged on
    /// "mask" and leave the bits as they were.
    void Read(const ParamMap& params) override;
    /// The base keys, then "source" and "key" maps from the description (both written, empty when unknown).
    void Write(ParamMap& params) const override;
    bool TestLocalPoint(const Vector2<float>& point) const override;
    /// Width x height centred on the origin.
    void GetLocalBounds(Box2<float>& out) const override;

    uint32_t GetWidth() const
    {
        return m_width;
    }
    uint32_t GetHeight() const
    {
        return m_height;
    }
    const std::vector<uint32_t>& GetBits() const
    {
        return m_bits;
    }
    /// False outside the mask.
    bool GetBit(uint32_t column, uint32_t row) const;
    /// Nothing outside the mask.
    void SetBit(uint32_t column, uint32_t row, bool set);
    /// Changes the size when it differs, clearing every bit; the same size keeps the bits.
    void Resize(uint32_t width, uint32_t height);

    const Description& GetDescription() const
    {
        return m_description;
    }
    void SetDescription(const Description& description)
    {
        m_description = description;
    }

  private:
    std::vector<uint32_t> m_bits;
    uint32_t m_width = 0, m_height = 0;
    Description m_description;
};
