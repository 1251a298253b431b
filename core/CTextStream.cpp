/*
 * Writes lines from the one static buffer through the stream's I/O object, each followed by the
 * configured line end, and makes text streams on files through the stream factory.
 */
#include "core/CTextStream.h"

#include "core/CStreamIOFactory.h"

#include <algorithm>
#include <cstring>

char CTextStream::s_lineBuffer[CTextStream::kLineBufferSize];

namespace
{

bool Writable(const CStreamIO* io)
{
    return io && io->IsOpen() && (io->GetCapabilities() & CStreamIO::kCanWrite);
}

} // namespace

int CTextStream::WriteLine(int length)
{
    if (!Writable(m_io.get()))
        return 0;
    // A length below 1 means the NUL-terminated text. The first NUL sets the length, so "abc\0"
    // gives 3; with no NUL, the whole buffer is written.
    if (length < 1)
    {
        const void* end = std::memchr(s_lineBuffer, 0, kLineBufferSize);
        length = end ? static_cast<int>(static_cast<const char*>(end) - s_lineBuffer) : kLineBufferSize;
    }
    length = std::min(length, kLineBufferSize);

    const int written = m_io->Write(s_lineBuffer, length);

    static const char kCRLF[] = {'\r', '\n'};
    static const char kCR = '\r';
    static const char kLF = '\n';
    static const char kNul = '\0';
    switch (m_lineEnd)
    {
    // CRLF returns early to add two bytes, while the other cases fall through to add one. The line
    // end's length is added whatever the Write calls return.
    case LineEndCRLF:
        m_io->Write(kCRLF, 2);
        return written + 2;
    case LineEndCR:
        m_io->Write(&kCR, 1);
        break;
    case LineEndLF:
        m_io->Write(&kLF, 1);
        break;
    default:
        m_io->Write(&kNul, 1);
        break;
    }
    return written + 1;
}

boost::intrusive_ptr<CTextStream> CreateTextStream(const char* path)
{
    return boost::intrusive_ptr<CTextStream>(new CTextStream(CStreamIOFactory::Instance()->CreateFileStream(path)));
}
