#include "resources/Buffer.h"

#include <new>

namespace FileSystem
{

bool Buffer::Allocate(uint32_t size)
{
    m_data.reset();
    m_size = 0;
    // Computed in size_t: a size of 0xFFFFFFFF must not wrap to an empty allocation.
    const size_t bytes = static_cast<size_t>(size) + 1;
    m_data.reset(new (std::nothrow) uint8_t[bytes]);
    if (!m_data)
        return false;
    m_size = size;
    m_data[size] = 0;
    return true;
}

} // namespace FileSystem
