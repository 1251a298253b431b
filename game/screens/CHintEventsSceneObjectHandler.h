#pragma once

#include "game/screens/CHintEventsSceneObject.h"
#include "interactive/CallbackNameProperties.h"

// "sceneobject/hint/events": one script function name per hint event, from "helper-yes" to "hintbar-ready", each
// the text of its param's "value"; saving writes all five, empty ones too, in that order.
class CHintEventsSceneObjectHandler : public CallbackNamesHandler<CHintEventsSceneObject>
{
};
