#pragma once

#include "components/IAggregateAspect.h"

#include <array>

// "aggregate.puzzlepiece": a puzzle piece in one component. Its parts, in this order (name: type):
//   "entity.zone": "entity.zone"                        the hit zone, with its "hitbody"
//   "graphics.image": "graphics.sprite"                 follows the zone's transform
//   "graphics.shadow": "graphics.sprite"                follows the zone's transform
//   "activeobject": "activeobject"
//   "activeobject.callback": "activeobject.callback"
//   "activeobject.clickable": "behavior.clickable"      clicks with the right button (2)
//   "activeobject.pickable": "behavior.pickable"        picks and drops with the left button (1)
// The zone follows the aggregate, the two sprites follow the zone. See IAggregateAspect for creation and
// parameters.
class CAggregatePuzzlePieceComponent : public IAggregateAspect<CAggregatePuzzlePieceComponent>
{
  public:
    static constexpr int32_t kClickButton = 2;
    static constexpr int32_t kPickButton = 1;
    static constexpr int32_t kDropButton = 1;

    static const ComponentTypeId& StaticType();
    static const std::array<AggregatePart, 7>& Parts();

  private:
    friend class IAggregateAspect<CAggregatePuzzlePieceComponent>;
    /// Hangs the sprites under the zone and sets the buttons of the clickable and pickable parts.
    void OnPartAttached(Name name, CComponent& part);
};
