#pragma once

#include "core/SmartBase.h"

#include <boost/intrusive_ptr.hpp>

// Lets a holder that does not own an object learn that the object was destroyed. The object derives
// LivenessTracked; a holder keeps the object's flag (counted) beside its plain pointer and asks the flag
// before each use. Objects that are reference counted need none of this: their holders keep a counted
// reference. Main thread only.
class LivenessFlag : public SmartBase::Simple
{
  public:
    bool IsAlive() const
    {
        return m_alive;
    }

  private:
    friend class LivenessTracked;
    bool m_alive = true;
};

using LivenessFlagPtr = boost::intrusive_ptr<LivenessFlag>;

class LivenessTracked
{
  public:
    /// The object's flag, made on first request; it reads dead once the object's destructor has run.
    const LivenessFlagPtr& GetLivenessFlag() const
    {
        if (!m_flag)
            m_flag = new LivenessFlag();
        return m_flag;
    }

  protected:
    LivenessTracked() = default;
    // A copy is another object: it gets a flag of its own when asked.
    LivenessTracked(const LivenessTracked&)
    {
    }
    LivenessTracked& operator=(const LivenessTracked&)
    {
        return *this;
    }
    ~LivenessTracked()
    {
        if (m_flag)
            m_flag->m_alive = false;
    }

  private:
    mutable LivenessFlagPtr m_flag;
};
