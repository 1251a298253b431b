/*
 * Reads, writes and hit-tests a bit mask with one bit per pixel. Read parses the description
 * through the CMaskGenerator singleton, hands it the pending source and key, and lets Generate
 * fill the bits and store the Description. Write later turns that Description back into "source"
 * and "key" maps. Hit tests move the local point onto a pixel and read it through GetBit, whose
 * word layout SetBit and Resize share.
 */
#include "render/CHitBodyMask.h"

#include "core/CParamValue.h"
#include "core/Log.h"
#include "devices/ColorPacking.h"
#include "render/CMaskGenerator.h"
#include "render/HitBodyKeys.h"

#include <cmath>

namespace
{
const char* const kChannel = "mask";
constexpr uint32_t kWordBits = 32;
} // namespace

void CHitBodyMask::Read(const ParamMap& params)
{
    CHitBodyObject::Read(params);
    CMaskGenerator* generator = CMaskGenerator::Instance();
    CMaskGeneratorContext context;
    // On failure the context still holds the type names made out so far, so the log can name them;
    // the bits stay as they were.
    if (!generator->CreateContext(params, context))
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to create generator context (%s)",
                 generator->DescribeSource(context).c_str());
        return;
    }
    // Ownership passes to the singleton; Generate moves both back out and releases them, so
    // nothing stays pending after this call.
    generator->SetSource(std::move(context.source));
    generator->SetKey(std::move(context.key));
    if (!generator->Generate(*this))
        LogPrint(LOG_ERROR, kChannel, "Failed to generate mask (%s)", generator->DescribeSource(context).c_str());
}

void CHitBodyMask::Write(ParamMap& params) const
{
    CHitBodyObject::Write(params);
    ParamMap source;
    switch (m_description.sourceType)
    {
    case MaskSourceType::Texture:
        source[HitBodyKeys::Type()].SetName(HitBodyKeys::Texture());
        source[HitBodyKeys::Texture()].SetResource(m_description.sourceName);
        break;
    case MaskSourceType::Sprite:
        source[HitBodyKeys::Type()].SetName(HitBodyKeys::Sprite());
        source[HitBodyKeys::Sprite()].SetResource(m_description.sourceName);
        break;
    case MaskSourceType::None:
        break;
    }
    params[HitBodyKeys::Source()].SetParams(source);
    ParamMap key;
    switch (m_description.keyType)
    {
    case MaskKeyType::Alpha:
        key[HitBodyKeys::Type()].SetName(HitBodyKeys::Alpha());
        key[HitBodyKeys::Threshold()].SetUnsigned(m_description.keyValue);
        break;
    case MaskKeyType::Luminosity:
        key[HitBodyKeys::Type()].SetName(HitBodyKeys::Luminosity());
        key[HitBodyKeys::Threshold()].SetUnsigned(m_description.keyValue);
        break;
    // The colour key is stored packed; unpacking gives the map a colour value, which CreateContext
    // packs again when the mask is read back.
    case MaskKeyType::Color: {
        Color color;
        UnpackColor(m_description.keyValue, color);
        key[HitBodyKeys::Type()].SetName(HitBodyKeys::Color());
        key[HitBodyKeys::Color()].SetColor(color);
        break;
    }
    case MaskKeyType::None:
        break;
    }
    params[HitBodyKeys::Key()].SetParams(key);
}

bool CHitBodyMask::TestLocalPoint(const Vector2<float>& point) const
{
    // Floats hold every whole number a mask can reach, so the range test comes before any conversion.
    const float column = std::floor(point.x) + float(m_width / 2);
    // Example, width 5: half is 2, so x = -2.3 floors to -3 and lands on column -1, a miss, while
    // x = 2.7 lands on column 4, the last. A NaN fails every comparison and misses.
    const float row = std::floor(point.y) + float(m_height / 2);
    if (!(column >= 0.0f && column < float(m_width) && row >= 0.0f && row < float(m_height)))
        return false;
    return GetBit(uint32_t(column), uint32_t(row));
}

void CHitBodyMask::GetLocalBounds(Box2<float>& out) const
{
    out.Set(float(m_width), float(m_height));
}

bool CHitBodyMask::GetBit(uint32_t column, uint32_t row) const
{
    if (column >= m_width || row >= m_height)
        return false;
    // Example, width 10: (3, 4) is bit 43, which is bit 11 of word 1.
    const size_t bit = size_t(row) * m_width + column;
    return (m_bits[bit / kWordBits] >> (bit % kWordBits) & 1u) != 0;
}

void CHitBodyMask::SetBit(uint32_t column, uint32_t row, bool set)
{
    if (column >= m_width || row >= m_height)
        return;
    const size_t bit = size_t(row) * m_width + column;
    const uint32_t mask = 1u << (bit % kWordBits);
    if (set)
        m_bits[bit / kWordBits] |= mask;
    else
        m_bits[bit / kWordBits] &= ~mask;
}

void CHitBodyMask::Resize(uint32_t width, uint32_t height)
{
    // FillBits writes every bit after resizing, so keeping the old bits here for an unchanged size
    // leaves nothing stale after a generation.
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    m_bits.assign((size_t(width) * height + kWordBits - 1) / kWordBits, 0u);
}
