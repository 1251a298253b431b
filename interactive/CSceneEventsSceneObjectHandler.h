#pragma once

#include "interactive/CSceneEventsSceneObject.h"
#include "interactive/CallbackNameProperties.h"

// "sceneobject/events": one script function name per scene event, from "location-enter" to "hint-activate", each
// the text of its param's "value"; saving writes all 18, empty ones too, in that order.
class CSceneEventsSceneObjectHandler : public CallbackNamesHandler<CSceneEventsSceneObject>
{
};
