/*
 * Routes each log record through the ordered filter list to at most one device, and keeps the
 * named devices and filters that Configure and other callers set up. Write clamps the level and
 * picks the first accepting filter without a lock. Then, under m_mutex, it formats into the shared
 * static buffer, numbers the record and hands it to the device's stream. CreateFilter appends to
 * the end of the list, so SortFilters must follow it.
 */
#include "core/CLog.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

char CLog::s_message[CLog::kMessageBufferSize];

void CLog::Write(int level, const char* channel, const char* format, va_list arguments)
{
    // Out-of-range levels are clamped, e.g. -3 becomes LOG_TRACE, so filters and streams only ever
    // see 0..5.
    level = level < LOG_TRACE ? LOG_TRACE : level > LOG_FATAL ? LOG_FATAL : level;
    // A null channel becomes empty because Accepts compares it with strncmp; an empty channel then
    // fails any non-empty category prefix.
    if (!channel)
        channel = "";

    // The list is fixed after configuration, so the walk needs no lock; raw pointers avoid touching the
    // filters' plain reference counts from several threads.
    const CLogFilter* accepted = nullptr;
    // First match wins: with an error filter ahead of a debug filter on another device, a warn
    // record skips the first and goes only to the second's device.
    for (const boost::intrusive_ptr<CLogFilter>& filter : m_filterList)
        if (filter->Accepts(level, channel))
        {
            accepted = filter.get();
            break;
        }
    if (!accepted)
        return;

    // The lock also guards s_message, since record.text points into it until the stream has
    // written the line.
    std::lock_guard<std::mutex> lock(m_mutex);
    s_message[0] = '\0';
    if (format)
        std::vsnprintf(s_message, kMessageBufferSize, format, arguments);

    LogRecord record;
    // Only accepted records take a number, so dropped ones leave no gaps; the count wraps to 0
    // after 4294967295.
    record.sequence = m_sequence++;
    record.channel = channel;
    record.text = s_message;
    record.time = static_cast<int64_t>(std::time(nullptr));
    record.level = level;

    const CLogDevice* device = accepted->GetDevice();
    if (device && device->GetStream())
        device->GetStream()->Write(record, device->GetFlags());
}

void CLog::WriteToDevice(const CLogDevice& device, const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    LogRecord record;
    record.sequence = m_sequence++;
    record.channel = "core.log";
    record.text = text.c_str();
    record.time = static_cast<int64_t>(std::time(nullptr));
    record.level = LOG_WARN;
    if (device.GetStream())
        device.GetStream()->Write(record, device.GetFlags());
}

boost::intrusive_ptr<CLogDevice> CLog::CreateDevice(Name name, boost::intrusive_ptr<CAbstractLogStream> stream)
{
    if (name.Empty() || !stream)
        return nullptr;
    // Filters created earlier keep a replaced device alive through their own pointer and still
    // write to it.
    RemoveDevice(name);
    boost::intrusive_ptr<CLogDevice> device(new CLogDevice(name, std::move(stream)));
    m_devices[name] = device;
    return device;
}

void CLog::RemoveDevice(Name name)
{
    m_devices.erase(name);
}

boost::intrusive_ptr<CLogDevice> CLog::FindDevice(Name name) const
{
    const auto found = m_devices.find(name);
    return found == m_devices.end() ? nullptr : found->second;
}

boost::intrusive_ptr<CLogFilter> CLog::CreateFilter(boost::intrusive_ptr<CLogDevice> device, Name name)
{
    if (name.Empty() || !device)
        return nullptr;
    RemoveFilter(name);
    boost::intrusive_ptr<CLogFilter> filter(new CLogFilter(name, std::move(device)));
    m_filters[name] = filter;
    m_filterList.push_back(filter);
    return filter;
}

void CLog::RemoveFilter(Name name)
{
    const auto found = m_filters.find(name);
    if (found == m_filters.end())
        return;
    m_filterList.erase(std::remove(m_filterList.begin(), m_filterList.end(), found->second), m_filterList.end());
    m_filters.erase(found);
}

boost::intrusive_ptr<CLogFilter> CLog::FindFilter(Name name) const
{
    const auto found = m_filters.find(name);
    return found == m_filters.end() ? nullptr : found->second;
}

void CLog::SortFilters()
{
    std::stable_sort(m_filterList.begin(), m_filterList.end(),
                     [](const boost::intrusive_ptr<CLogFilter>& a, const boost::intrusive_ptr<CLogFilter>& b) {
                         return a->GetSeverity() > b->GetSeverity();
                     });
}

uint32_t CLog::GetSequence() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sequence;
}
