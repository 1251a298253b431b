#pragma once

#include "core/CTextStream.h"
#include "core/SmartBase.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

// One accepted record, built on the stack by the logger.
struct LogRecord
{
    uint32_t sequence = 0;
    const char* channel = "";
    const char* text = "";
    int64_t time = 0; // seconds since 1970-01-01 UTC
    int level = 0;    // 0..5
};

// Format flags of a log device.
enum LogFormatFlags : uint32_t
{
    LOG_FORMAT_INDEX = 1,
    LOG_FORMAT_SYSTEMTIME = 2,
    LOG_FORMAT_CATEGORY = 4,
    LOG_FORMAT_SEVERITY = 8,
    LOG_FORMAT_DEFAULT = LOG_FORMAT_CATEGORY | LOG_FORMAT_SEVERITY
};

/// The five-character name printed for a level (clamped to 0..5).
const char* LogLevelPrintedName(int level);

// Where a device's lines go.
class CAbstractLogStream : public SmartBase::Simple
{
  public:
    /// Writes one line; called only under the logger's mutex.
    virtual void Write(const LogRecord& record, uint32_t flags) = 0;
};

// Writes lines to a text stream on a log file, flushing each one.
class CDefaultLogStream : public CAbstractLogStream
{
  public:
    explicit CDefaultLogStream(boost::intrusive_ptr<CTextStream> stream) : m_stream(std::move(stream))
    {
    }

    void Write(const LogRecord& record, uint32_t flags) override;

    CTextStream* GetStream() const
    {
        return m_stream.get();
    }

  private:
    boost::intrusive_ptr<CTextStream> m_stream;
};
