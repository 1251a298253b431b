/*
 * Posts the hint bar's caption state as event 47:0.
 */
#include "game/screens/HintBarEvents.h"

void PostHintBarButtonState(HintBarButtonStates state)
{
    CCommonCustomEventSource::Instance()->Post(new HintBarEvents::ButtonStateEvent(state));
}
