/*
 * Gives the object component its registered type id.
 */
#include "components/CObjectComponent.h"

#include "components/ComponentTypeId.h"

const ComponentTypeId& CObjectComponent::StaticType()
{
    return ComponentTypes::Object();
}
