/*
 * Gives the puzzle-piece aggregate its type id and seven-part table, and adjusts parts as they are
 * attached. The two sprites are parented under the zone's transform node. The clickable and
 * pickable parts get this class's button numbers.
 */
#include "components/CAggregatePuzzlePieceComponent.h"

#include "components/CActiveObjectClickableComponent.h"
#include "components/CActiveObjectPickableComponent.h"
#include "components/ComponentTypeId.h"

namespace
{
// These names serve both the part table and the Name values compared in OnPartAttached, so the two
// always agree.
const char* const kZone = "entity.zone";
const char* const kImage = "graphics.image";
const char* const kShadow = "graphics.shadow";
const char* const kClickable = "activeobject.clickable";
const char* const kPickable = "activeobject.pickable";
} // namespace

const ComponentTypeId& CAggregatePuzzlePieceComponent::StaticType()
{
    return ComponentTypes::AggregatePuzzlePiece();
}

const std::array<AggregatePart, 7>& CAggregatePuzzlePieceComponent::Parts()
{
    using namespace ComponentTypes;
    static const std::array<AggregatePart, 7> parts{{
        {kZone, &EntityZone},
        {kImage, &GraphicsSprite},
        {kShadow, &GraphicsSprite},
        {"activeobject", &ActiveObject},
        {"activeobject.callback", &ActiveObjectCallback},
        {kClickable, &BehaviorClickable},
        {kPickable, &BehaviorPickable},
    }};
    return parts;
}

void CAggregatePuzzlePieceComponent::OnPartAttached(Name name, CComponent& part)
{
    // The Names are built once, on the first attachment.
    static const Name zone(kZone), image(kImage), shadow(kShadow), clickable(kClickable), pickable(kPickable);
    if (name == image || name == shadow)
    {
        // When FindPart gives no zone, or the zone is not an ITransformComponent, the sprite keeps
        // its parent.
        const CComponentPtr zonePart = FindPart(zone);
        auto* zoneTransform = dynamic_cast<ITransformComponent*>(zonePart.get());
        // The trait test comes before the cast, so a part without the transform trait is not
        // parented.
        auto* sprite = IsTransform(&part) ? dynamic_cast<ITransformComponent*>(&part) : nullptr;
        if (zoneTransform && sprite)
            sprite->SetTransformParent(zoneTransform->GetTransformNode());
    }
    else if (name == clickable)
    {
        if (auto* behavior = dynamic_cast<CActiveObjectClickableComponent*>(&part))
            behavior->SetClickButton(kClickButton);
    }
    else if (name == pickable)
    {
        if (auto* behavior = dynamic_cast<CActiveObjectPickableComponent*>(&part))
        {
            // Pick and drop share button 1; the pickable part's states tell the first click from
            // the second.
            behavior->SetPickButton(kPickButton);
            behavior->SetDropButton(kDropButton);
        }
    }
}
