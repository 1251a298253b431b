#pragma once

#include "components/IComponent.h"

// A plain node of a component tree: transform, handle-event and unique traits (mask 0x31), reading only the
// unique and transform keys ("name", "guid", "transform", "transform-parent", "transform-autoattach").
template <class T>
class IObjectAspect : public IComponentTransformTrait<T>,
                      public IComponentHandleEventTrait<T>,
                      public IComponentUniqueTrait<T>,
                      public IComponent<T>
{
};
