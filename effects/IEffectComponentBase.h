#pragma once

class IEffectComponentNotify;

// What effect components and effect players share: their listeners (raw pointers, not owned).
class IEffectComponentBase
{
  public:
    virtual ~IEffectComponentBase() = default;
    /// Null and a listener already present are ignored.
    virtual void AddListener(IEffectComponentNotify* listener) = 0;
    /// Null and absent listeners are ignored; the others keep their order.
    virtual void RemoveListener(IEffectComponentNotify* listener) = 0;
};
