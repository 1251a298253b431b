/*
 * Gives the sprite component its registered type id.
 */
#include "components/CRenderSpriteComponent.h"

#include "components/ComponentTypeId.h"

const ComponentTypeId& CRenderSpriteComponent::StaticType()
{
    return ComponentTypes::GraphicsSprite();
}
