#pragma once

#include "components/IObjectAspect.h"

// "object": a named node with a GUID and a transform, for grouping the parts of a component tree. Its transform
// children follow it (see IObjectAspect).
class CObjectComponent : public IObjectAspect<CObjectComponent>
{
  public:
    static const ComponentTypeId& StaticType();
};
