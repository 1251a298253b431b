#pragma once

#include "core/SmartBase.h"

#include <cstdint>
#include <memory>

namespace FileSystem
{

/// A whole file in memory: `size` bytes followed by one 0 byte, so text can be read as a C string.
class Buffer : public SmartBase::Atomic
{
  public:
    /// Replaces the data by `size` + 1 bytes, the last one 0; false when the memory cannot be had.
    bool Allocate(uint32_t size);

    uint32_t Size() const { return m_size; }
    uint8_t* Data() { return m_data.get(); }
    const uint8_t* Data() const { return m_data.get(); }
    const char* Text() const { return reinterpret_cast<const char*>(m_data.get()); }
    bool HasData() const { return m_data != nullptr; }

  private:
    uint32_t m_size = 0;
    std::unique_ptr<uint8_t[]> m_data;
};

} // namespace FileSystem
