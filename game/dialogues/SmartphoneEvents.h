#pragma once

#include "core/CCustomEvent.h"
#include "core/StringEdict.h"

#include <cstdint>

// The smartphone's custom events (category 52). The model, the smartphone screen, its button, the task pictures
// and the menu button follow each other only through these; no handler marks one handled.
namespace SmartphoneEvent
{
constexpr int32_t kCategory = 52;

/// A call was accepted by the model.
using IncomingCall = CGenericCustomEventContainer<kCategory, 0>;
/// An SMS was accepted by the model.
using IncomingSms = CGenericCustomEventContainer<kCategory, 1>;
/// A call or an open SMS was ended.
using IncomingEnded = CGenericCustomEventContainer<kCategory, 2>;
/// A waiting SMS was opened.
using SmsOpened = CGenericCustomEventContainer<kCategory, 3>;
/// The phone button's hover scale (1.01 entered, 1.0 left).
using ButtonScale = CGenericCustomEventContainer<kCategory, 4, DummyEvent, float>;
/// The player answers: a waiting SMS opens, a call or an open SMS ends.
using Answer = CGenericCustomEventContainer<kCategory, 5>;
/// A task was handed to the player (added or restored); the payload is its name.
using TaskAdded = CGenericCustomEventContainer<kCategory, 6, DummyEvent, Name>;
using TaskCompleted = CGenericCustomEventContainer<kCategory, 7, DummyEvent, Name>;
/// The list is about to be restored: every shown entry goes.
using TasksReset = CGenericCustomEventContainer<kCategory, 8>;
/// A location starts deactivating: the menu button's blinking ends.
using StopBlinking = CGenericCustomEventContainer<kCategory, 9>;

/// Queues an event on the common custom-event source.
void Post(CCustomEventContainer* event);
} // namespace SmartphoneEvent
