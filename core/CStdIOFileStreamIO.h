#pragma once

#include "core/CFileStreamIO.h"

#include <cstdio>

// File I/O on the C runtime's buffered files. Opens at construction (test IsOpen), closes on destruction.
class CStdIOFileStreamIO : public CFileStreamIO
{
  public:
    explicit CStdIOFileStreamIO(const std::string& path, uint32_t openMode = kDefaultOpenMode);
    ~CStdIOFileStreamIO() override;

    int Read(void* buffer, int count) override;
    int Write(const void* data, int count) override;
    int Tell() override;
    int Seek(int offset, int origin) override;
    /// The size; the position is left where it was.
    int GetSize() override;
    void Flush() override;
    bool TakeWriteError() override;

  private:
    void Open();

    std::FILE* m_file = nullptr;
};
