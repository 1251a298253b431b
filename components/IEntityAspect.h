#pragma once

#include "components/IComponent.h"
#include "components/IEntityComponent.h"
#include "core/CParamValue.h"

// The common part of the entity components (zone and item entities): unique, transform and event-handler traits
// (mask 0x31) and the dormant flag, false after construction.
template <class T>
class IEntityAspect : public IComponentTransformTrait<T>,
                      public IComponentUniqueTrait<T>,
                      public IComponentHandleEventTrait<T>,
                      public IComponent<T>,
                      public IEntityComponent
{
  public:
    bool IsDormant() const override
    {
        return m_dormant;
    }
    /// A dormant entity keeps its hit body but is passed over by hit testing.
    void SetDormant(bool dormant)
    {
        m_dormant = dormant;
    }

  protected:
    /// The unique trait's keys ("name", "guid"), the transform trait's ("transform", "transform-parent",
    /// "transform-autoattach"), then "dormant" (bool), stored when present; true.
    bool ReadEntityParams(const ParamMap& params)
    {
        static const Name kDormant("dormant");
        this->ReadTraitParams(params);
        GetTypedParam(params, kDormant, m_dormant);
        return true;
    }

  private:
    bool m_dormant = false;
};
