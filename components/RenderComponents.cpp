/*
 * Registers the three render component classes in the component type table, true only when all
 * succeed.
 */
#include "components/RenderComponents.h"

#include "components/CRenderAnimationComponent.h"
#include "components/CRenderItemComponent.h"
#include "components/CRenderSpriteComponent.h"
#include "components/ComponentRegistration.h"

bool RegisterRenderComponents()
{
    bool registered = RegisterComponentType<CRenderSpriteComponent>();
    // Each call sits left of && so every call still runs after a failure.
    registered = RegisterComponentType<CRenderAnimationComponent>() && registered;
    registered = RegisterComponentType<CRenderItemComponent>() && registered;
    return registered;
}
