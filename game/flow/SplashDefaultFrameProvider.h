#pragma once

#include "core/Singleton.h"
#include "game/flow/SplashFrameProvider.h"

namespace Splash
{

// The frames of the game's own build: the "splash-%u" sprites, then "splash-developer". Collected once, when the
// provider is made; the splash library must be loaded by then.
class DefaultFrameProvider : public Singleton<DefaultFrameProvider, SingletonBehavior::DoNotSelfDestroy>,
                             public BaseFrameProvider
{
  public:
    void Initialize() override;

  private:
    friend class Singleton<DefaultFrameProvider, SingletonBehavior::DoNotSelfDestroy>;
    DefaultFrameProvider() = default;
};

} // namespace Splash
