#pragma once

#include "interactive/CInventoryEventsSceneObject.h"
#include "interactive/CallbackNameProperties.h"

// "sceneobject/inventory/events": one script function name per inventory event, from "item-add" to
// "item-disassemble", each the text of its param's "value"; saving writes all 9, empty ones too, in that order.
class CInventoryEventsSceneObjectHandler : public CallbackNamesHandler<CInventoryEventsSceneObject>
{
};
