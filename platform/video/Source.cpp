/*
 * Serves bytes held in memory front to back from a position, with the keeper holding whatever owns
 * them.
 */
#include "platform/video/Source.h"

#include <algorithm>
#include <cstring>

namespace VideoKit
{

MemorySource::MemorySource(std::string name, std::vector<uint8_t> bytes) : m_name(std::move(name))
{
    auto held = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    m_data = held->data();
    m_size = held->size();
    m_keeper = std::move(held);
}

MemorySource::MemorySource(std::string name, const uint8_t* data, size_t size, std::shared_ptr<const void> keeper)
    : m_name(std::move(name)), m_keeper(std::move(keeper)), m_data(data), m_size(data ? size : 0)
{
}

size_t MemorySource::Read(void* buffer, size_t size)
{
    // With 100 bytes and position 90, any request of 10 or more returns 10; at the end it returns
    // 0.
    const size_t count = std::min(size, m_size - m_position);
    if (count)
        std::memcpy(buffer, m_data + m_position, count);
    m_position += count;
    return count;
}

} // namespace VideoKit
