#pragma once

#include "core/CLogDevice.h"
#include "core/Log.h"
#include "core/SmartBase.h"
#include "core/StringEdict.h"

#include <boost/intrusive_ptr.hpp>

#include <cstring>
#include <string>

// Routes the records it accepts to one device: a minimum level, a channel prefix a channel must start with
// and one it must not start with. Read by any logging thread; changed only while the log is configured.
class CLogFilter : public SmartBase::Simple
{
  public:
    CLogFilter(Name name, boost::intrusive_ptr<CLogDevice> device) : m_name(name), m_device(std::move(device))
    {
    }

    Name GetName() const
    {
        return m_name;
    }
    CLogDevice* GetDevice() const
    {
        return m_device.get();
    }

    int GetSeverity() const
    {
        return m_severity;
    }
    /// Clamped to 0..5.
    void SetSeverity(int severity)
    {
        m_severity = severity < LOG_TRACE ? LOG_TRACE : severity > LOG_FATAL ? LOG_FATAL : severity;
    }
    Name GetCategory() const
    {
        return m_category;
    }
    void SetCategory(Name category)
    {
        m_category = category;
        m_categoryText = category.str();
    }
    Name GetExclude() const
    {
        return m_exclude;
    }
    void SetExclude(Name exclude)
    {
        m_exclude = exclude;
        m_excludeText = exclude.str();
    }

    /// Level at least the severity, the channel outside the exclude prefix and inside the category prefix.
    /// Prefixes compare bytes exactly, against the spelling of the name's first interning.
    bool Accepts(int level, const char* channel) const
    {
        if (level < m_severity)
            return false;
        if (!m_excludeText.empty() && StartsWith(channel, m_excludeText))
            return false;
        return m_categoryText.empty() || StartsWith(channel, m_categoryText);
    }

  private:
    static bool StartsWith(const char* channel, const std::string& prefix)
    {
        return std::strncmp(channel, prefix.c_str(), prefix.size()) == 0;
    }

    Name m_name;
    Name m_category;
    Name m_exclude;
    // The prefixes' texts, kept so the filter walk needs no look-up in the name table.
    std::string m_categoryText;
    std::string m_excludeText;
    int m_severity = LOG_DEBUG;
    boost::intrusive_ptr<CLogDevice> m_device;
};
