#pragma once

#include "core/SmartBase.h"

#include <cstdint>
#include <memory>

namespace FileSystem
{

/// A whole file in memory: `size` bytes followed by kTerminatorBytes 0 bytes, so text can be read as a C
/// string, and a parser that skips a whole UTF-8 sequence from a lead byte at the very end still reads zeros.
class Buffer : public SmartBase::Atomic
{
  public:
    /// More than the longest UTF-8 sequence can skip past its lead byte.
    static constexpr uint32_t kTerminatorBytes = 4;

    /// Replaces the data by `size` bytes followed by the 0 bytes; false when the memory cannot be had.
    bool Allocate(uint32_t size);

    uint32_t Size() const
    {
        return m_size;
    }
    uint8_t* Data()
    {
        return m_data.get();
    }
    const uint8_t* Data() const
    {
        return m_data.get();
    }
    const char* Text() const
    {
        return reinterpret_cast<const char*>(m_data.get());
    }
    bool HasData() const
    {
        return m_data != nullptr;
    }

  private:
    uint32_t m_size = 0;
    std::unique_ptr<uint8_t[]> m_data;
};

} // namespace FileSystem
