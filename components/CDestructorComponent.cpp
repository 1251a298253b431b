#include "components/CDestructorComponent.h"

#include "components/ComponentTypeId.h"

const ComponentTypeId& CDestructorComponent::StaticType()
{
    return ComponentTypes::Destructor();
}

bool CDestructorComponent::SetParams(const ParamMap&)
{
    return true;
}

void CDestructorComponent::Update(float)
{
    // The entity may hold the last references to this component and to itself.
    const CComponentPtr entity = GetParent();
    if (!entity)
        return;
    const CComponentPtr self = HoldSelf();
    entity->DetachChildren();
    entity->Reset();
    entity->Detach();
}
