/*
 * Posts smartphone events to the common custom-event source by wrapping each in a CustomEventPtr.
 */
#include "game/dialogues/SmartphoneEvents.h"

namespace SmartphoneEvent
{

void Post(CCustomEventContainer* event)
{
    CCommonCustomEventSource::Instance()->Post(CustomEventPtr(event));
}

} // namespace SmartphoneEvent
