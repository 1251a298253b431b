#pragma once

#include "core/CCustomEvent.h"
#include "core/StringEdict.h"

// Location requests as custom events of category 25, carrying the location name as their header (no payload).
// Posted into the common custom-event source and handled on a following pump by the location manager.
constexpr int32_t kLocationEventCategory = 25;

using ActivateLocationEvent = CGenericCustomEventContainer<kLocationEventCategory, 0, Name, DummyEvent, 1, 0>;
using DeactivateLocationEvent = CGenericCustomEventContainer<kLocationEventCategory, 1, Name, DummyEvent, 1, 0>;

/// Posts event 25:0: make the named location current.
void PostActivateLocationEvent(Name location);
/// Posts event 25:1: deactivate the named location (the empty name: the current one).
void PostDeactivateLocationEvent(Name location);
