#pragma once

#include "core/CLogDevice.h"
#include "core/CLogFilter.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdarg>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class TiXmlDocument;

// The process-wide logger. Each record goes to at most one device: the first filter, in order of severity
// (highest first), that accepts it decides. Until the configuration is read there are no filters and every
// record is dropped.
//
// Threads: any thread may write. Formatting, numbering and the device's write run under one mutex. Devices
// and filters are set up once at start-up, before other threads exist, and are not changed afterwards.
class CLog : public Singleton<CLog, SingletonBehavior::SelfDestroy>
{
  public:
    static constexpr size_t kMessageBufferSize = 2048;

    /// Routes and writes one record; a longer message is cut to 2047 characters.
    void Write(int level, const char* channel, const char* format, va_list arguments)
        __attribute__((format(printf, 4, 0)));

    /// Sets up devices and filters from a loaded "logconfig.xml"; true when the document has a root element
    /// and at least one device exists afterwards. Relative file names are put in the user folder. A file is made
    /// afresh: anything but a plain file at its name (a symbolic link, a FIFO...) is removed, never written
    /// through, and the device's first line, whatever its filters, says what it was.
    bool Configure(const TiXmlDocument& document);

    /// Null for an empty name or a null stream; replaces any device of the same name.
    boost::intrusive_ptr<CLogDevice> CreateDevice(Name name, boost::intrusive_ptr<CAbstractLogStream> stream);
    void RemoveDevice(Name name);
    boost::intrusive_ptr<CLogDevice> FindDevice(Name name) const;

    /// A filter of severity debug without prefixes at the end of the filter list; null for an empty name or a
    /// null device. Replaces any filter of the same name. Call SortFilters once it is set up.
    boost::intrusive_ptr<CLogFilter> CreateFilter(boost::intrusive_ptr<CLogDevice> device, Name name);
    void RemoveFilter(Name name);
    boost::intrusive_ptr<CLogFilter> FindFilter(Name name) const;
    /// Orders the filter list by severity, highest first, keeping the order of equal severities.
    void SortFilters();

    const std::vector<boost::intrusive_ptr<CLogFilter>>& GetFilters() const
    {
        return m_filterList;
    }
    /// The number the next accepted record gets.
    uint32_t GetSequence() const;

  private:
    /// Writes a warning on the channel "core.log" straight to `device`, bypassing the filters.
    void WriteToDevice(const CLogDevice& device, const std::string& text);

    mutable std::mutex m_mutex;
    uint32_t m_sequence = 0;
    std::map<Name, boost::intrusive_ptr<CLogDevice>> m_devices;
    std::map<Name, boost::intrusive_ptr<CLogFilter>> m_filters;
    std::vector<boost::intrusive_ptr<CLogFilter>> m_filterList;

    static char s_message[kMessageBufferSize];
};
