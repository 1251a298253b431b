/*
 * Each function wraps the location name in a new event and posts it to the shared common
 * custom-event source.
 */
#include "script/LocationEvents.h"

void PostActivateLocationEvent(Name location)
{
    CCommonCustomEventSource::Instance()->Post(new ActivateLocationEvent(location));
}

void PostDeactivateLocationEvent(Name location)
{
    CCommonCustomEventSource::Instance()->Post(new DeactivateLocationEvent(location));
}
