#pragma once

#include "core/CStream.h"

#include <cstdint>

// A stream written line by line. Lines are assembled in one line buffer shared by every text stream, so its
// users must serialise access (the logger uses it only under its own mutex).
class CTextStream : public CStream
{
  public:
    static constexpr int kLineBufferSize = 2048;

    // Bytes written after each line.
    enum LineEnd : uint32_t
    {
        LineEndNul = 0,
        LineEndCR = 1,
        LineEndLF = 2,
        LineEndCRLF = 3
    };

    explicit CTextStream(boost::intrusive_ptr<CStreamIO> io = nullptr) : CStream(std::move(io))
    {
    }

    /// The shared line buffer of kLineBufferSize bytes.
    static char* LineBuffer()
    {
        return s_lineBuffer;
    }

    /// Writes the first `length` bytes of the line buffer (its NUL-terminated text when `length` is below 1,
    /// at most the whole buffer) and the line end. Returns the bytes of text written plus the length of the
    /// line end; 0 when the I/O object is missing, closed or not writable.
    int WriteLine(int length);

    uint32_t GetLineEnd() const
    {
        return m_lineEnd;
    }
    /// Any value other than the four line ends writes one NUL byte.
    void SetLineEnd(uint32_t lineEnd)
    {
        m_lineEnd = lineEnd;
    }

  private:
    uint32_t m_lineEnd = LineEndCRLF;

    static char s_lineBuffer[kLineBufferSize];
};

/// A text stream with CR LF line ends on a file created or emptied for writing. The result is never null;
/// its I/O object is missing for a null path and closed when the file could not be opened.
boost::intrusive_ptr<CTextStream> CreateTextStream(const char* path);
