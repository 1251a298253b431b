/*
 * Base file stream whose read and write move nothing (0) and whose position queries answer
 * kInvalidPosition. AtEnd compares Tell with GetSize only when the stream is open and both
 * capability bits are set.
 */
#include "core/CFileStreamIO.h"

CFileStreamIO::CFileStreamIO(const std::string& path, uint32_t openMode) : m_path(path), m_openMode(openMode)
{
}

bool CFileStreamIO::AtEnd()
{
    const uint32_t needed = kCanTell | kCanGetSize;
    if (!IsOpen() || (m_capabilities & needed) != needed)
        return false;
    return Tell() >= GetSize();
}

int CFileStreamIO::Read(void*, int)
{
    return 0;
}

int CFileStreamIO::Write(const void*, int)
{
    return 0;
}

int CFileStreamIO::Tell()
{
    return kInvalidPosition;
}

int CFileStreamIO::Seek(int, int)
{
    return kInvalidPosition;
}

int CFileStreamIO::GetSize()
{
    return kInvalidPosition;
}

void CFileStreamIO::Flush()
{
}
