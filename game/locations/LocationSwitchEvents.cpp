/*
 * Each function wraps one location event in a newly allocated container and hands it to the shared
 * custom-event source's Post, so the caller returns before any listener sees it; events naming a
 * location pass the caller's reference unchanged.
 */
#include "game/locations/LocationSwitchEvents.h"

void PostSetCurrentLocationEvent(const CLocationPtr& location)
{
    CCommonCustomEventSource::Instance()->Post(new SetCurrentLocationEvent(location));
}

void PostLocationSwitchStartedEvent()
{
    CCommonCustomEventSource::Instance()->Post(new LocationSwitchStartedEvent());
}

void PostLocationSwitchFinishedEvent()
{
    CCommonCustomEventSource::Instance()->Post(new LocationSwitchFinishedEvent());
}

void PostLocationMountedEvent(const CLocationPtr& location)
{
    CCommonCustomEventSource::Instance()->Post(new LocationMountedEvent(location));
}

void PostLocationUnmountedEvent(const CLocationPtr& location)
{
    CCommonCustomEventSource::Instance()->Post(new LocationUnmountedEvent(location));
}
