/*
 * Gives an entity's hit-body bounds, or an empty box without one.
 */
#include "components/IEntityComponent.h"

#include "render/CHitBody.h"

Box2<float> IEntityComponent::GetHitBodyBounds() const
{
    CHitBody* body = GetHitBody();
    return body ? body->GetBounds() : Box2<float>();
}
