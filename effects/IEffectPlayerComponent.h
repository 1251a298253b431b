#pragma once

#include "effects/IEffectComponentBase.h"

// A component that plays a queue of effects on effect components, one after another.
class IEffectPlayerComponent : public IEffectComponentBase
{
};
