#pragma once

#include "core/ListenerContainer.h"
#include "core/SmartBase.h"
#include "resources/ResourceFwd.h"

namespace Resources
{

class RequestListener
{
  public:
    virtual ~RequestListener() = default;
    virtual void OnRequestComplete(Request& request)
    {
        (void)request;
    }
};

// One piece of asynchronous loading. Created and completed on the main thread, carried by a loader
// task in between; the listeners are not counted and may remove themselves while being notified.
class Request : public SmartBase::Atomic, public ListenerContainer<RequestListener>
{
  public:
    /// Once only: stores the result and notifies the listeners in order; a second call is ignored.
    void Complete(bool result);

    bool IsDone() const
    {
        return m_done;
    }
    bool Result() const
    {
        return m_result;
    }

  private:
    bool m_done = false;
    bool m_result = false;
};

} // namespace Resources
