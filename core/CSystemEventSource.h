#pragma once

#include "core/SystemEvent.h"

// Something that produces events for the pump. The event handed out by Poll lives inside the source
// and stays valid until the next Poll or Reset.
class CSystemEventSource
{
  public:
    virtual ~CSystemEventSource() = default;

    /// Called once after each drain of the source.
    virtual void Reset()
    {
    }
    /// True and the next event, or false and null when the source has nothing more for this drain.
    virtual bool Poll(SystemEvent** event) = 0;
};
