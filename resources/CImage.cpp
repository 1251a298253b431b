/*
 * Copies decoded pixels into storage the image owns, and keeps the process-wide channel-order
 * setting that decoders read.
 */
#include "resources/CImage.h"

#include <atomic>
#include <cstring>
#include <new>

namespace
{
// Relaxed atomic: a reader on a loader thread gets a whole stored value, but no ordering against
// other memory.
std::atomic<int> s_preferredChannelOrder{1};
} // namespace

COwnImageData::COwnImageData(const CImageData& source)
{
    const uint8_t* pixels = source.GetData();
    if (!pixels || source.GetSize() == 0 || source.GetWidth() == 0 || source.GetHeight() == 0)
        return;
    // If the allocation fails, every field stays 0, the same as for an empty source.
    m_pixels.reset(new (std::nothrow) uint8_t[source.GetSize()]);
    if (!m_pixels)
        return;
    std::memcpy(m_pixels.get(), pixels, source.GetSize());
    m_format = source.GetFormat();
    m_width = source.GetWidth();
    m_height = source.GetHeight();
    m_size = source.GetSize();
    m_pitch = source.GetPitch();
}

void CreateOwnImageData(CImage& image)
{
    // A source without pixels still gets a new, all-zero COwnImageData, not a null pointer.
    if (image.GetData())
        image.SetData(CImageDataPtr(new COwnImageData(*image.GetData())));
}

int GetPreferredChannelOrder()
{
    return s_preferredChannelOrder.load(std::memory_order_relaxed);
}

void SetPreferredChannelOrder(int order)
{
    s_preferredChannelOrder.store(order, std::memory_order_relaxed);
}
