#pragma once

#include "core/CCustomEvent.h"
#include "core/StringEdict.h"
#include "game/hints/CHint.h"
#include "game/hints/HintDesc.h"
#include "interactive/HintEvents.h"

// The custom events of category 24 through which requests reach the hint system and the system tells of hints
// starting and finishing. Posted to the common custom-event source, delivered on a later pump.
namespace HintEvents
{

/// 24:0, a dispatcher asks for any hint.
using HintRequestEvent = CGenericCustomEventContainer<kCategory, 0, Name, DummyEvent, 1, 0>;
/// 24:1, a dispatcher's cooldown started: its name and the seconds.
using HintCooldownEvent = CGenericCustomEventContainer<kCategory, 1, Name, float, 1, 1>;
/// 24:2, a dispatcher's cooldown ended or was reset.
using HintReadyEvent = CGenericCustomEventContainer<kCategory, 2, Name, DummyEvent, 1, 0>;
/// 24:3, a hint of the dispatcher started (after 24:1).
using HintAcceptedEvent = CGenericCustomEventContainer<kCategory, 3, Name, DummyEvent, 1, 0>;
/// 24:4, a request of the dispatcher was refused.
using HintRefusedEvent = CGenericCustomEventContainer<kCategory, 4, Name, DummyEvent, 1, 0>;
// 24:5 is ShowHintEvent.
/// 24:6 and 24:7, hide or terminate the hint the names find.
using HideHintEvent = CGenericCustomEventContainer<kCategory, 6, HintEvent, DummyEvent, 1, 0>;
using TerminateHintEvent = CGenericCustomEventContainer<kCategory, 7, HintEvent, DummyEvent, 1, 0>;
/// 24:8 and 24:9, the hint became or stopped being its dispatcher's current hint.
using HintStartedEvent = CGenericCustomEventContainer<kCategory, 8, CHintPtr, DummyEvent, 1, 0>;
using HintFinishedEvent = CGenericCustomEventContainer<kCategory, 9, CHintPtr, DummyEvent, 1, 0>;
/// 24:27 and 24:28, the helper's answers; nothing in the hint core posts them.
using HelperYesEvent = CGenericCustomEventContainer<kCategory, 27, HintEvent, DummyEvent, 1, 0>;
using HelperNoEvent = CGenericCustomEventContainer<kCategory, 28, HintEvent, DummyEvent, 1, 0>;

void PostHintRequest(Name dispatcher);
void PostHintCooldown(Name dispatcher, float seconds);
void PostHintReady(Name dispatcher);
void PostHintAccepted(Name dispatcher);
void PostHintRefused(Name dispatcher);
void PostHideHintEvent(const HintEvent& event);
void PostTerminateHintEvent(const HintEvent& event);
void PostHintStarted(const CHintPtr& hint);
void PostHintFinished(const CHintPtr& hint);

} // namespace HintEvents
