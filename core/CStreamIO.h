#pragma once

#include "core/SmartBase.h"

#include <cstdint>

// Abstract byte I/O under a stream. Counted with a plain count: used from one thread at a time.
class CStreamIO : public SmartBase::Simple
{
  public:
    static constexpr int32_t kInvalidPosition = static_cast<int32_t>(0x80808080u);

    // Capability bits.
    static constexpr uint32_t kCanRead = 0x01;
    static constexpr uint32_t kCanWrite = 0x02;
    static constexpr uint32_t kCanTell = 0x04;
    static constexpr uint32_t kCanSeek = 0x08;
    static constexpr uint32_t kCanGetSize = 0x10;
    static constexpr uint32_t kCanFlush = 0x40;

    // Seek origins; any other value seeks from the start.
    static constexpr int kSeekCurrent = 1;
    static constexpr int kSeekEnd = 2;

    virtual bool IsOpen() const = 0;
    virtual bool AtEnd() = 0;
    /// Bytes read.
    virtual int Read(void* buffer, int count) = 0;
    /// Bytes written.
    virtual int Write(const void* data, int count) = 0;
    /// The position, or kInvalidPosition.
    virtual int Tell() = 0;
    /// The new position, or kInvalidPosition.
    virtual int Seek(int offset, int origin) = 0;
    /// The size in bytes, or kInvalidPosition.
    virtual int GetSize() = 0;
    virtual void Flush() = 0;
    /// True when a write or flush failed since the last call (a full disk, a closed device); the mark is cleared.
    virtual bool TakeWriteError()
    {
        return false;
    }
    /// The capability bits of the open object; 0 while closed.
    virtual uint32_t GetCapabilities() const = 0;
};
