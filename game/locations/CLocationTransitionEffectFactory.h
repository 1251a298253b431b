#pragma once

#include "core/Factory.h"
#include "core/Singleton.h"
#include "game/locations/CLocationTransitionEffect.h"

// The transition effect types by name. "blackout" is entered when the effect manager is made; the game enters
// its own types ("teleport") at start-up. Creators return a new effect owned by the caller.
class CLocationTransitionEffectFactory
    : public Singleton<CLocationTransitionEffectFactory, SingletonBehavior::SelfDestroy>,
      public FactoryWithoutParameter<CLocationTransitionEffect>
{
  private:
    friend class Singleton<CLocationTransitionEffectFactory, SingletonBehavior::SelfDestroy>;
    CLocationTransitionEffectFactory() = default;
};
