#pragma once

#include "resources/PrivateData.h"

namespace Resources
{

// The loaded, usable form of a resource. Typed getters hand out its runtime object only while
// ready. A derived instance that holds a file object a loader task may still be filling must only
// drop its reference in Reset, never unload the object: the task keeps it alive and its result is ignored.
class Instance : public PrivateData
{
  public:
    /// Runs Reset, then clears ready.
    void Clear() override
    {
        Reset();
        m_ready = false;
    }
    /// Ready when the runtime object exists; runs after every deploy step.
    virtual void UpdateReady()
    {
    }

    bool IsReady() const
    {
        return m_ready;
    }
    void SetReady(bool ready)
    {
        m_ready = ready;
    }

  private:
    bool m_ready = false;
};

} // namespace Resources
