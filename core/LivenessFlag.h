#pragma once

#include "core/SmartBase.h"

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <utility>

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

    /// What the object is, for the report of its loss (`sprite "badge"`); empty unless its owner named it.
    const std::string& GetLabel() const
    {
        return m_label;
    }
    void SetLabel(std::string label)
    {
        m_label = std::move(label);
    }
    /// True only the first time it is asked after the object was destroyed: of all the holders that find the
    /// object gone, one reports it.
    bool TakeLossReport()
    {
        if (m_alive || m_lossReported)
            return false;
        m_lossReported = true;
        return true;
    }

  private:
    friend class LivenessTracked;
    bool m_alive = true;
    bool m_lossReported = false;
    std::string m_label;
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
