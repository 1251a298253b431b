/*
 * Turns one log record into a text line in the text stream's shared line buffer, adding index,
 * time, severity and channel as the device flags ask. It then writes the line to the log file or,
 * when the file does not take it, to standard error.
 */
#include "core/CLogStream.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace
{

const char* const kPrintedLevelNames[] = {"trace", "debug", " info", " warn", "error", "FATAL"};

// Appends to the shared line buffer, cutting at its end.
class LineBuilder
{
  public:
    // The buffer is shared; Write is called only under the logger's mutex, which keeps lines from
    // mixing.
    LineBuilder() : m_buffer(CTextStream::LineBuffer())
    {
        m_buffer[0] = '\0';
    }

    void Append(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        if (m_length >= kCapacity - 1)
            return;
        va_list arguments;
        va_start(arguments, format);
        const int wanted = std::vsnprintf(m_buffer + m_length, kCapacity - m_length, format, arguments);
        va_end(arguments);
        // vsnprintf reports the full wanted length, so the length is capped. Example: at m_length
        // = kCapacity - 4, appending "abcdef" stores "abc", and m_length stops at kCapacity - 1.
        if (wanted > 0)
            m_length = std::min(m_length + static_cast<size_t>(wanted), kCapacity - 1);
    }

    void AppendTime(int64_t seconds)
    {
        if (m_length >= kCapacity - 1)
            return;
        const std::time_t time = static_cast<std::time_t>(seconds);
        std::tm local{};
        // A time that cannot be converted, or a stamp that does not fit, adds nothing rather than
        // a partial field.
        if (!localtime_r(&time, &local))
            return;
        char stamp[64];
        if (std::strftime(stamp, sizeof stamp, " %d %b %Y %H:%M:%S", &local) > 0)
            Append("%s", stamp);
    }

    size_t Length() const
    {
        return m_length;
    }

  private:
    static constexpr size_t kCapacity = CTextStream::kLineBufferSize;

    char* m_buffer;
    size_t m_length = 0;
};

} // namespace

const char* LogLevelPrintedName(int level)
{
    return kPrintedLevelNames[level < 0 ? 0 : level > 5 ? 5 : level];
}

void CDefaultLogStream::Write(const LogRecord& record, uint32_t flags)
{
    LineBuilder line;
    if (flags & LOG_FORMAT_INDEX)
        line.Append("[%8u]", record.sequence);
    if (flags & LOG_FORMAT_SYSTEMTIME)
        line.AppendTime(record.time);
    if (flags & LOG_FORMAT_SEVERITY)
        line.Append(" [%s]", LogLevelPrintedName(record.level));
    if ((flags & LOG_FORMAT_CATEGORY) && record.channel && *record.channel)
        line.Append("\t%s", record.channel);
    if (record.text && *record.text)
    {
        // The colon-and-tab separator appears only after a prefix. With default flags, level 3,
        // channel core.log and text x, the line is " [ warn]", a tab, "core.log:", a tab, then
        // "x".
        if (line.Length() > 0)
            line.Append(":\t");
        line.Append("%s", record.text);
    }

    // A line the file does not take (it could not be opened, or its disk is full) goes to standard error, so
    // that what the program says is never lost without a trace.
    const int length = static_cast<int>(line.Length());
    CStreamIO* io = m_stream ? m_stream->GetIO() : nullptr;
    bool kept = false;
    if (io && io->IsOpen() && (io->GetCapabilities() & CStreamIO::kCanWrite))
    {
        const int written = m_stream->WriteLine(length);
        if (io->GetCapabilities() & CStreamIO::kCanFlush)
            io->Flush();
        // A short count or a pending write error means the line was not kept, so it also goes to
        // standard error.
        kept = !io->TakeWriteError() && written >= length;
    }
    if (!kept)
    {
        std::fwrite(CTextStream::LineBuffer(), 1, static_cast<size_t>(length), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
}
