/*
 * Posts a new hint-bar button-state event to the common custom event source.
 */
#include "game/ui/HintBarEvents.h"

void PostHintBarButtonState(HintBarButtonStates state)
{
    CCommonCustomEventSource::Instance()->Post(new HintBarEvents::ButtonStateEvent(state));
}
