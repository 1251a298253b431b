#pragma once

#include "core/CCustomEvent.h"
#include "core/SystemEvent.h"
#include "game/hiddenobjects/Fwd.h"

#include <cstdint>

/// Where a hidden object stands in the search of the current location; 0 until the manager registers it.
enum HiddenObjectStatus : int32_t
{
    HiddenObjectNone = 0,
    Registered = 1,  ///< known to the manager, not chosen
    Removed = 2,     ///< dropped by the manager; final
    Selected = 3,    ///< chosen, waiting to be activated
    Active = 4,      ///< activated, waiting for a place on the list
    Collectable = 5, ///< on the list: a click finds it
    Collected = 6    ///< found
};

// The events of category 22, posted to the common custom-event source. The header is the controller concerned.
namespace HiddenObjectEvents
{
constexpr int32_t kCategory = 22;

using RegisteredEvent = CGenericCustomEventContainer<kCategory, 0, CHiddenObjectControllerPtr, DummyEvent, 1, 0>;
using RemovedEvent = CGenericCustomEventContainer<kCategory, 1, CHiddenObjectControllerPtr, HiddenObjectStatus>;
using SelectedEvent = CGenericCustomEventContainer<kCategory, 2, CHiddenObjectControllerPtr, DummyEvent, 1, 0>;
using ActivatedEvent = CGenericCustomEventContainer<kCategory, 3, CHiddenObjectControllerPtr, DummyEvent, 1, 0>;
using CollectableEvent = CGenericCustomEventContainer<kCategory, 4, CHiddenObjectControllerPtr, DummyEvent, 1, 0>;
using CollectedEvent = CGenericCustomEventContainer<kCategory, 5, CHiddenObjectControllerPtr, DummyEvent, 1, 0>;
using CompleteEvent = CGenericCustomEventContainer<kCategory, 6, DummyEvent, DummyEvent, 0, 0>;
/// The click that found the object: x, y, button, pressed 0.
using FoundClickEvent = CGenericCustomEventContainer<kCategory, 7, CHiddenObjectControllerPtr, MouseButtonInputEvent>;
using WrongClickEvent = CGenericCustomEventContainer<kCategory, 8, DummyEvent, DummyEvent, 0, 0>;
} // namespace HiddenObjectEvents
