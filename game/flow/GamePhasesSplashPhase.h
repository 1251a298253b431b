#pragma once

#include "core/CSystemEventListener.h"
#include "game/flow/GamePhasesPhase.h"

namespace Game::Phases
{

// "splash": plays the splash frames of the branding's frame provider; Escape ends it, a left click skips a frame.
// Finished at once without a provider. Listens to system events only while it is current.
class SplashScreenPhase : public Phase, public CSystemEventListener
{
  public:
    static constexpr int32_t kListenerOrder = 0;

    SplashScreenPhase();
    ~SplashScreenPhase() override;

    bool IsFinished() override;
    void Update(float dt) override;
    void Enter() override;
    void Leave() override;
    void OnSystemEvent(SystemEvent& event) override;
};

} // namespace Game::Phases
