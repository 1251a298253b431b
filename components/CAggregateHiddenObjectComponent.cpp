/*
 * Gives the hidden-object aggregate its type id and its fixed table of seven parts. Each part
 * pairs a name with the function giving its component type. The table is a function-local static,
 * built on the first call.
 */
#include "components/CAggregateHiddenObjectComponent.h"

#include "components/ComponentTypeId.h"

const ComponentTypeId& CAggregateHiddenObjectComponent::StaticType()
{
    return ComponentTypes::AggregateHiddenObject();
}

const std::array<AggregatePart, 7>& CAggregateHiddenObjectComponent::Parts()
{
    using namespace ComponentTypes;
    static const std::array<AggregatePart, 7> parts{{
        {"item", &Item},
        {"entity", &EntityItem},
        {"graphics", &GraphicsSpriteItem},
        {"callback", &ActiveObjectCallback},
        {"active", &ActiveObject},
        {"clickable", &BehaviorClickable},
        {"item.hiddenobject", &ItemHiddenObject},
    }};
    return parts;
}
