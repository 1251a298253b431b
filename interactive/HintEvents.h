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

/// What a hint request carries. A plain request to show a hint has the empty first name and the hint's name
/// as both hint and parameter.
struct HintEvent
{
    Name first;
    Name hint;
    Name parameter;
};

/// Event 24:5, show a hint; the request is its header (no payload).
using ShowHintEvent = CGenericCustomEventContainer<kCategory, kShowHintId, HintEvent, DummyEvent, 1, 0>;

/// Posts a copy of the request as event 24:5 to the common custom-event source.
void PostShowHintEvent(const HintEvent& event);

} // namespace HintEvents
