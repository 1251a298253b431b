/*
 * Each poster builds its event on the heap and posts it to the common custom-event source wrapped
 * in a CustomEventPtr. Each returns before the event is delivered, since delivery comes on a later
 * pump, so nothing here sees who handles it.
 */
#include "game/hints/HintSystemEvents.h"

namespace HintEvents
{
namespace
{
void Post(CCustomEventContainer* event)
{
    CCommonCustomEventSource::Instance()->Post(CustomEventPtr(event));
}
} // namespace

void PostHintRequest(Name dispatcher)
{
    Post(new HintRequestEvent(dispatcher));
}

void PostHintCooldown(Name dispatcher, float seconds)
{
    Post(new HintCooldownEvent(dispatcher, seconds));
}

void PostHintReady(Name dispatcher)
{
    Post(new HintReadyEvent(dispatcher));
}

void PostHintAccepted(Name dispatcher)
{
    Post(new HintAcceptedEvent(dispatcher));
}

void PostHintRefused(Name dispatcher)
{
    Post(new HintRefusedEvent(dispatcher));
}

void PostHideHintEvent(const HintEvent& event)
{
    Post(new HideHintEvent(event));
}

void PostTerminateHintEvent(const HintEvent& event)
{
    Post(new TerminateHintEvent(event));
}

void PostHintStarted(const CHintPtr& hint)
{
    Post(new HintStartedEvent(hint));
}

void PostHintFinished(const CHintPtr& hint)
{
    Post(new HintFinishedEvent(hint));
}

} // namespace HintEvents
