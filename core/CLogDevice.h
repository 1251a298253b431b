/*
 * Holds one named log output: a shared stream and the format flags that choose which parts (index,
 * time, severity, channel) each line carries. The flags start as category plus severity until
 * SetFlags changes them.
 */
#pragma once

#include "core/CLogStream.h"
#include "core/SmartBase.h"
#include "core/StringEdict.h"

#include <boost/intrusive_ptr.hpp>

// A named output of the logger: a stream and the parts each line carries.
class CLogDevice : public SmartBase::Simple
{
  public:
    CLogDevice(Name name, boost::intrusive_ptr<CAbstractLogStream> stream) : m_name(name), m_stream(std::move(stream))
    {
    }

    Name GetName() const
    {
        return m_name;
    }
    uint32_t GetFlags() const
    {
        return m_flags;
    }
    void SetFlags(uint32_t flags)
    {
        m_flags = flags;
    }
    CAbstractLogStream* GetStream() const
    {
        return m_stream.get();
    }

  private:
    Name m_name;
    uint32_t m_flags = LOG_FORMAT_DEFAULT;
    boost::intrusive_ptr<CAbstractLogStream> m_stream;
};
