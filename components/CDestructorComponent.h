#pragma once

#include "components/IComponent.h"

// "destructor": takes apart the component it is attached to at the next tick: every part of that entity is taken
// apart (children first, each reset and detached; the destructor among them), then the entity is reset and leaves
// its own parent. Nothing else holds them afterwards unless someone kept a reference, so their managers release
// them. Without parent it does nothing. Update trait (mask 0x02); reads no parameters. Main thread only.
class CDestructorComponent : public IComponentUpdateTrait<CDestructorComponent>, public IComponent<CDestructorComponent>
{
  public:
    static const ComponentTypeId& StaticType();

    /// Reads nothing; true.
    bool SetParams(const ParamMap& params) override;
    void Update(float dt) override;
};
