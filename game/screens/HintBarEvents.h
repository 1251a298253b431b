#pragma once

#include "core/CCustomEvent.h"

#include <cstdint>

/// Which caption the hint bar shows: the hint one, or the skip one while a mini-game may be skipped.
enum HintBarButtonStates : int32_t
{
    HintCaption = 0,
    SkipCaption = 1
};

// The hint bar's events, category 47, posted to the common custom-event source.
namespace HintBarEvents
{
constexpr int32_t kCategory = 47;

/// 47:0, the caption to show; the state is the header.
using ButtonStateEvent = CGenericCustomEventContainer<kCategory, 0, HintBarButtonStates, DummyEvent, 1, 0>;
/// 47:1, the charge has become ready.
using ReadyEvent = CGenericCustomEventContainer<kCategory, 1, DummyEvent, DummyEvent, 0, 0>;
} // namespace HintBarEvents

/// Posts 47:0 with `state`.
void PostHintBarButtonState(HintBarButtonStates state);
