#pragma once

#include "effects/IEffectComponentBase.h"

class CEffect;

// A component that plays one effect at a time.
class IEffectComponent : public IEffectComponentBase
{
  public:
    /// The transition from `previous` to `next` (either may be null); the caller stores `next` as the component's
    /// effect afterwards. Nothing here.
    virtual void SetEffect(CEffect* /*previous*/, CEffect* /*next*/)
    {
    }
    /// Nothing here.
    virtual void Stop()
    {
    }
};
