#include "core/CSystemEventPump.h"

#include "core/CSystemEventSource.h"

bool CSystemEventPump::PumpSource(CSystemEventSource* source)
{
    if (!source)
        return true;
    SystemEvent* event = nullptr;
    while (source->Poll(&event) && event)
    {
        // Listeners may come and go while an event is handed out: re-read the count each time.
        for (size_t i = 0; i < m_listeners.size(); ++i)
            m_listeners[i]->OnEvent(source, event);
    }
    source->Reset();
    return true;
}
