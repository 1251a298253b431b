/*
 * Backs a file stream with the C runtime's buffered files. The constructor opens at once: Open
 * turns the read, write, truncate and create bits into a mode and sets the capability bits, or
 * clears them when no file results. Every operation on a closed stream returns 0 or
 * kInvalidPosition. Positions are ints, so positions beyond INT_MAX are reported as invalid.
 */
#include "core/CStdIOFileStreamIO.h"

#include "platform/os/FileSystem.h"
#include "platform/os/NoFollow.h"

#include <climits>

CStdIOFileStreamIO::CStdIOFileStreamIO(const std::string& path, uint32_t openMode) : CFileStreamIO(path, openMode)
{
    Open();
}

CStdIOFileStreamIO::~CStdIOFileStreamIO()
{
    if (m_file)
        std::fclose(m_file);
}

void CStdIOFileStreamIO::Open()
{
    const bool read = m_openMode & kOpenRead;
    const bool write = m_openMode & kOpenWrite;
    const bool truncate = m_openMode & kOpenTruncate;
    if (write)
    {
        // Writing never goes through a symbolic link at the name nor into anything but a plain file.
        if (!(m_openMode & kOpenCreate) && Platform::GetEntryKind(m_path) != Platform::PathKind::File)
            return;
        // Truncate with read gives "w+b", truncate alone gives "wb", and no truncate gives "a+b".
        // For example, write with read but no truncate opens "a+b" and also grants kCanRead.
        m_file = Platform::OpenPlainFile(m_path, truncate ? (read ? "w+b" : "wb") : "a+b");
        m_capabilities = kCanWrite | kCanTell | kCanSeek | kCanGetSize | kCanFlush | (read ? kCanRead : 0);
    }
    else if (read)
    {
        // A read-only open needs the path to be a plain file.
        if (Platform::GetPathKind(m_path) != Platform::PathKind::File)
            return;
        m_file = std::fopen(m_path.c_str(), "rb");
        m_capabilities = kCanRead | kCanTell | kCanSeek | kCanGetSize;
    }
    // When neither the read nor the write bit is set, m_file stays null and the stream reports
    // closed with no capabilities.
    m_isOpen = m_file != nullptr;
    if (!m_isOpen)
        m_capabilities = 0;
}

int CStdIOFileStreamIO::Read(void* buffer, int count)
{
    if (!m_file || !buffer || count <= 0)
        return 0;
    // Returns fewer than count at end of file or on error.
    return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(count), m_file));
}

int CStdIOFileStreamIO::Write(const void* data, int count)
{
    if (!m_file || !data || count <= 0)
        return 0;
    return static_cast<int>(std::fwrite(data, 1, static_cast<size_t>(count), m_file));
}

int CStdIOFileStreamIO::Tell()
{
    if (!m_file)
        return kInvalidPosition;
    const long position = std::ftell(m_file);
    // ftell gives a long; a negative value or one above INT_MAX, such as a position of 3 GiB,
    // becomes kInvalidPosition.
    return position < 0 || position > INT_MAX ? kInvalidPosition : static_cast<int>(position);
}

int CStdIOFileStreamIO::Seek(int offset, int origin)
{
    if (!m_file)
        return kInvalidPosition;
    // Origin 1 maps to SEEK_CUR and 2 to SEEK_END; any other value maps to SEEK_SET.
    const int whence = origin == kSeekCurrent ? SEEK_CUR : origin == kSeekEnd ? SEEK_END : SEEK_SET;
    if (std::fseek(m_file, offset, whence) != 0)
        return kInvalidPosition;
    return Tell();
}

int CStdIOFileStreamIO::GetSize()
{
    if (!m_file)
        return kInvalidPosition;
    // Saves the position, seeks to the end, reads that position as the size, then seeks back. A
    // size above INT_MAX returns kInvalidPosition, but the position is still restored.
    const long position = std::ftell(m_file);
    if (position < 0 || std::fseek(m_file, 0, SEEK_END) != 0)
        return kInvalidPosition;
    const int size = Tell();
    std::fseek(m_file, position, SEEK_SET);
    return size;
}

void CStdIOFileStreamIO::Flush()
{
    if (m_file)
        std::fflush(m_file);
}

bool CStdIOFileStreamIO::TakeWriteError()
{
    // The stream's error mark is sticky; clearing it lets a later call report only new failures.
    if (!m_file || !std::ferror(m_file))
        return false;
    std::clearerr(m_file);
    return true;
}
