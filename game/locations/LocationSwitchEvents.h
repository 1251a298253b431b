#pragma once

#include "core/CCustomEvent.h"
#include "game/locations/CLocation.h"
#include "script/LocationEvents.h"

// The location events beside the requests 25:0 and 25:1 (script/LocationEvents.h), posted into the common
// custom-event source and dispatched on a following pump. Those carrying a location hold a reference to it
// (possibly null) as their header.

/// 25:2: the loading phase is over; the target (null when it did not load) becomes the current location.
using SetCurrentLocationEvent = CGenericCustomEventContainer<kLocationEventCategory, 2, CLocationPtr, DummyEvent, 1, 0>;
/// 25:3: a switch has begun.
using LocationSwitchStartedEvent =
    CGenericCustomEventContainer<kLocationEventCategory, 3, DummyEvent, DummyEvent, 0, 0>;
/// 25:4: the switch has ended.
using LocationSwitchFinishedEvent =
    CGenericCustomEventContainer<kLocationEventCategory, 4, DummyEvent, DummyEvent, 0, 0>;
/// 25:5: the location's folder is mounted and its library is loading.
using LocationMountedEvent = CGenericCustomEventContainer<kLocationEventCategory, 5, CLocationPtr, DummyEvent, 1, 0>;
/// 25:6: the location's library is done (loaded or not) and its folder unmounted.
using LocationUnmountedEvent = CGenericCustomEventContainer<kLocationEventCategory, 6, CLocationPtr, DummyEvent, 1, 0>;

void PostSetCurrentLocationEvent(const CLocationPtr& location);
void PostLocationSwitchStartedEvent();
void PostLocationSwitchFinishedEvent();
void PostLocationMountedEvent(const CLocationPtr& location);
void PostLocationUnmountedEvent(const CLocationPtr& location);
