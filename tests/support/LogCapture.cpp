/*
 * Routes log records into an in-memory list for tests. The constructor discards the current logger
 * instance and builds a fresh one, with one device writing to a Recorder and a filter set to trace
 * severity. The queries all read that Recorder's list. The destructor discards the logger again,
 * so whoever uses it next gets a new one.
 */
#include "tests/support/LogCapture.h"

#include "core/CLog.h"

namespace TestSupport
{

// Keeps each record's level, channel and text in arrival order; the second argument of Write is
// ignored.
struct LogCapture::Recorder : CAbstractLogStream
{
    void Write(const LogRecord& record, uint32_t) override
    {
        entries.push_back({record.level, record.channel, record.text});
    }
    std::vector<Entry> entries;
};

LogCapture::LogCapture() : m_recorder(new Recorder())
{
    // Destroying first means records go only to this capture's device and not to any configuration
    // made earlier.
    CLog::DestroyInstance();
    CLog* log = CLog::Instance();
    boost::intrusive_ptr<CLogDevice> device = log->CreateDevice("capture", m_recorder);
    boost::intrusive_ptr<CLogFilter> filter = log->CreateFilter(device, "capture");
    filter->SetSeverity(LOG_TRACE);
    log->SortFilters();
}

LogCapture::~LogCapture()
{
    CLog::DestroyInstance();
}

const std::vector<LogCapture::Entry>& LogCapture::Entries() const
{
    return m_recorder->entries;
}

std::vector<std::string> LogCapture::Texts(const std::string& channel) const
{
    std::vector<std::string> texts;
    for (const Entry& entry : m_recorder->entries)
        if (entry.channel == channel)
            texts.push_back(entry.text);
    return texts;
}

bool LogCapture::Contains(const std::string& part) const
{
    for (const Entry& entry : m_recorder->entries)
        if (entry.text.find(part) != std::string::npos)
            return true;
    return false;
}

void LogCapture::Clear()
{
    m_recorder->entries.clear();
}

} // namespace TestSupport
