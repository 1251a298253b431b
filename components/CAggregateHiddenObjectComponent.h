#pragma once

#include "components/IAggregateAspect.h"

#include <array>

// "aggregate.hiddenobject": a hidden object in one component. Its parts, in this order (name: type):
//   "item": "item"                           the inventory item and its variant
//   "entity": "entity.item"                  the hit body of the item's variant
//   "graphics": "graphics.sprite.item"       draws the item's variant
//   "callback": "activeobject.callback"      pointer callbacks
//   "active": "activeobject"                 makes the entity hit-testable
//   "clickable": "behavior.clickable"        clicks with the default (left) button
//   "item.hiddenobject": "item.hiddenobject" the game's hidden-object logic
// See IAggregateAspect for creation and parameters, e.g. "components" → {"item" → {"item", "variant"}}.
class CAggregateHiddenObjectComponent : public IAggregateAspect<CAggregateHiddenObjectComponent>
{
  public:
    static const ComponentTypeId& StaticType();
    static const std::array<AggregatePart, 7>& Parts();
};
