/*
 * Builds a zone provider over a component looked up by path, resolving it as an entity so that
 * each zone request answers that entity's hit body.
 */
#include "interactive/ComponentZoneProvider.h"

#include "components/CGlobalComponentManager.h"
#include "components/ComponentTypeId.h"

namespace
{

CComponentPtr FindZoneComponent(Name path)
{
    CGlobalComponentManager* manager = CGlobalComponentManager::InstancePointer();
    // Without a manager or with an empty path the component stays null, and no zone is ever given.
    return manager && !path.Empty() ? manager->FindComponent(path, 1) : CComponentPtr();
}

} // namespace

ComponentZoneProvider::ComponentZoneProvider(Name path) : ComponentZoneProviderProxy(FindZoneComponent(path))
{
    if (!GetComponent())
        return;
    m_entity.SetNamedQuery(ComponentTypes::Entity().GetBase(), QueryDomain::Self, QueryMatch::Type,
                           QueryCriterion::Base);
    m_entity.SetOwner(GetComponent().get());
}

ComponentZoneProvider::~ComponentZoneProvider()
{
    m_entity.Clear();
}

CHitBody* ComponentZoneProvider::ResolveZone()
{
    const IEntityComponent* entity = m_entity.Get();
    return entity ? entity->GetHitBody() : nullptr;
}
