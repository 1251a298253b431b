/*
 * Copies each hint request into a new event for the common source.
 */
#include "interactive/HintEvents.h"

namespace HintEvents
{

void PostShowHintEvent(const HintEvent& event)
{
    CCommonCustomEventSource::Instance()->Post(new ShowHintEvent(event));
}

} // namespace HintEvents
