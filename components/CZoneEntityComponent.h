#pragma once

#include "components/IEntityAspect.h"

#include <memory>

class CHitBody;

// "entity.zone": an entity that owns its hit body, read from the parameter "hitbody" or given by code; the body's
// transform follows the entity's. Reset keeps the body; destruction deletes it. Main thread only.
//
// Parameters: "name", "guid", "transform", "transform-parent", "transform-autoattach", "dormant" (bool), then
// "hitbody" (a parameter map: a new body read from it replaces the current one, whatever it holds).
class CZoneEntityComponent : public IEntityAspect<CZoneEntityComponent>
{
  public:
    static const ComponentTypeId& StaticType();

    CZoneEntityComponent();
    ~CZoneEntityComponent() override;

    bool SetParams(const ParamMap& params) override;

    /// Takes the body and deletes the previous one (handing back the body already held changes nothing); a body
    /// is hung under the entity's transform node. Null removes the body.
    virtual void SetHitBody(std::unique_ptr<CHitBody> body);
    CHitBody* GetHitBody() const override
    {
        return m_hitBody.get();
    }

  private:
    std::unique_ptr<CHitBody> m_hitBody;
};
