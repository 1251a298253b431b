/*
 * Holds the component and passes zone requests to the subclass's resolver only while a component
 * is held.
 */
#include "interactive/ComponentZoneProviderProxy.h"

#include "components/CComponent.h"

ComponentZoneProviderProxy::ComponentZoneProviderProxy(const CComponentPtr& component) : m_component(component)
{
}

ComponentZoneProviderProxy::~ComponentZoneProviderProxy() = default;

CHitBody* ComponentZoneProviderProxy::GetZone()
{
    return m_component ? ResolveZone() : nullptr;
}
