#pragma once

#include "core/CCustomEvent.h"
#include "core/StringEdict.h"

#include <cstdint>

// The hint requests scene objects make, as custom events of category 24 for the hint system, which handles them
// on a following pump of the event sources.
namespace HintEvents
{

constexpr int32_t kCategory = 24;
constexpr int32_t kShowHintId = 5;

/// What a hint request names. An empty dispatcher lets the prototype's own dispatcher take the hint; a plain
/// request to show a hint names the prototype and gives the hint that name too.
struct HintEvent
{
    Name dispatcher;
    Name prototype;
    Name name;
};

/// Event 24:5, show a hint; the request is its header (no payload).
using ShowHintEvent = CGenericCustomEventContainer<kCategory, kShowHintId, HintEvent, DummyEvent, 1, 0>;

/// Posts a copy of the request as event 24:5 to the common custom-event source.
void PostShowHintEvent(const HintEvent& event);

} // namespace HintEvents
