#pragma once

#include "core/CStreamIO.h"

#include <string>

// File-backed I/O base: keeps the path, the requested access and what the open file allows.
// Every operation of its own answers that it is not supported; a subclass does the work.
class CFileStreamIO : public CStreamIO
{
  public:
    // Requested-access bits.
    static constexpr uint32_t kOpenRead = 0x01;
    static constexpr uint32_t kOpenWrite = 0x02;
    static constexpr uint32_t kOpenCreate = 0x20;
    static constexpr uint32_t kOpenTruncate = 0x80;
    /// What every file stream asks for: write, create when missing, truncate.
    static constexpr uint32_t kDefaultOpenMode = kOpenWrite | kOpenCreate | kOpenTruncate;

    explicit CFileStreamIO(const std::string& path, uint32_t openMode = kDefaultOpenMode);

    bool IsOpen() const override
    {
        return m_isOpen;
    }
    /// True when open, able to tell and size, and the position has reached the size.
    bool AtEnd() override;
    int Read(void* buffer, int count) override;
    int Write(const void* data, int count) override;
    int Tell() override;
    int Seek(int offset, int origin) override;
    int GetSize() override;
    void Flush() override;
    uint32_t GetCapabilities() const override
    {
        return m_capabilities;
    }

    const std::string& GetPath() const
    {
        return m_path;
    }
    uint32_t GetOpenMode() const
    {
        return m_openMode;
    }

  protected:
    uint32_t m_capabilities = 0;
    std::string m_path;
    uint32_t m_openMode;
    bool m_isOpen = false;
};
