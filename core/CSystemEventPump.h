#pragma once

#include "core/ListenerContainer.h"

class CSystemEventSource;
struct SystemEvent;

class CSystemEventPumpListener
{
  public:
    virtual ~CSystemEventPumpListener() = default;
    virtual void OnEvent(CSystemEventSource* source, SystemEvent* event) = 0;
};

// Drains a source and hands each event to the pump listeners (the event manager).
class CSystemEventPump : public ListenerContainer<CSystemEventPumpListener>
{
  public:
    virtual ~CSystemEventPump() = default;

    /// Polls the source until it has nothing more, then resets it; always true.
    bool PumpSource(CSystemEventSource* source);
};
