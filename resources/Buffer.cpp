#include "resources/Buffer.h"

#include <algorithm>
#include <new>

namespace FileSystem
{

bool Buffer::Allocate(uint32_t size)
{
    m_data.reset();
    m_size = 0;
    // Computed in size_t: a size of 0xFFFFFFFF must not wrap to an empty allocation.
    const size_t bytes = static_cast<size_t>(size) + kTerminatorBytes;
    m_data.reset(new (std::nothrow) uint8_t[bytes]);
    if (!m_data)
        return false;
    m_size = size;
    std::fill(m_data.get() + size, m_data.get() + bytes, uint8_t(0));
    return true;
}

} // namespace FileSystem
