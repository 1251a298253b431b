#pragma once

#include "components/IComponent.h"

// The traits of the effect components: update, render and transform (mask 0x16). The component is updated and
// drawn by its type's manager while it exists, and placed in the transform tree.
template <class T>
class IEffectAspect : public IComponentUpdateTrait<T>,
                      public IComponentRenderTrait<T>,
                      public IComponentTransformTrait<T>,
                      public IComponent<T>
{
  public:
    // The tree operations win over the display object's operations of the same names.
    using CComponent::Attach;
    using CComponent::Detach;
    using CComponent::Reattach;
};

// The traits of the effect player: update only (mask 0x02).
template <class T> class IEffectPlayerAspect : public IComponentUpdateTrait<T>, public IComponent<T>
{
};
