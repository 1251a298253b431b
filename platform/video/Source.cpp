#include "platform/video/Source.h"

#include <algorithm>
#include <cstring>

namespace VideoKit
{

size_t MemorySource::Read(void* buffer, size_t size)
{
    const size_t count = std::min(size, m_bytes.size() - m_position);
    if (count)
        std::memcpy(buffer, m_bytes.data() + m_position, count);
    m_position += count;
    return count;
}

} // namespace VideoKit
