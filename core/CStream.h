#pragma once

#include "core/CStreamIO.h"
#include "core/SmartBase.h"

#include <boost/intrusive_ptr.hpp>

#include <utility>

// A stream over one I/O object (which may be missing).
class CStream : public SmartBase::Simple
{
  public:
    explicit CStream(boost::intrusive_ptr<CStreamIO> io = nullptr) : m_io(std::move(io))
    {
    }
    ~CStream() override
    {
        Close();
    }

    /// True at the end of the I/O object, and when there is none.
    virtual bool AtEnd()
    {
        return m_io ? m_io->AtEnd() : true;
    }
    /// Drops the I/O object; releasing the last reference closes the file.
    void Close()
    {
        m_io.reset();
    }

    CStreamIO* GetIO() const
    {
        return m_io.get();
    }

  protected:
    boost::intrusive_ptr<CStreamIO> m_io;
};
