#pragma once

#include "components/Fwd.h"
#include "particles/hgexParticleZoneProvider.h"

// A zone provider that takes its zone from a component, which it holds (counted) for its life.
class ComponentZoneProviderProxy : public hgexParticleZoneProvider
{
  public:
    /// `component` may be null: no zone ever.
    explicit ComponentZoneProviderProxy(const CComponentPtr& component);
    ~ComponentZoneProviderProxy() override;
    ComponentZoneProviderProxy(const ComponentZoneProviderProxy&) = delete;
    ComponentZoneProviderProxy& operator=(const ComponentZoneProviderProxy&) = delete;

    /// Null without a component, else ResolveZone.
    CHitBody* GetZone() override;
    const CComponentPtr& GetComponent() const
    {
        return m_component;
    }

  protected:
    virtual CHitBody* ResolveZone() = 0;

  private:
    CComponentPtr m_component;
};
