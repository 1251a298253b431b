/*
 * Looks up the handler for an event's key in the class's table. System events pass the event
 * itself, and custom events pass their two words as pointers.
 */
#include "core/CSystemEventHandler.h"

bool CSystemEventHandlerDelegate::HandleEvent(SystemEvent&)
{
    return false;
}

bool CSystemEventHandler::HandleEvent(SystemEvent& event)
{
    const SystemEventHandlerMap& map = GetHandlerMap();
    auto it = map.find(SystemEventKey(event));
    if (it == map.end() || !it->second)
        return false;
    if (event.type < SystemEventType::FirstCustom)
        return it->second(this, &event, nullptr);
    return it->second(this, reinterpret_cast<void*>(event.w1), reinterpret_cast<void*>(event.w2));
}
