#pragma once

#include "components/IEntityComponent.h"
#include "components/QueryComponentReference.h"
#include "core/StringEdict.h"
#include "interactive/ComponentZoneProviderProxy.h"

// The zone of an entity component found by path (in the top component context) when the provider is made: the
// entity's hit body. The component is resolved as an entity by a type query on itself.
class ComponentZoneProvider : public ComponentZoneProviderProxy
{
  public:
    explicit ComponentZoneProvider(Name path);
    ~ComponentZoneProvider() override;

  protected:
    /// Resolves the query again when it changed; null when the component is no entity.
    CHitBody* ResolveZone() override;

  private:
    QueryComponentInterfaceReference<IEntityComponent> m_entity;
};
