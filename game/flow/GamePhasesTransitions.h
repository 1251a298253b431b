#pragma once

#include "game/flow/GamePhasesController.h"

namespace Game::Phases
{

// The game's order of phases. The first phase is the splash, once the splash library has loaded (asked again every
// tick while it loads); after it comes the loading screen while game libraries still load, then the prologue once
// the interface library has loaded, then the main menu; a location switch runs leave, loading and enter, then
// gameplay ("dummy"); the epilogue leads to "quit". Phases are looked up by name in the controller. Logs on
// "game.phase.controller".
class PhaseTransitionControllerImplementation : public PhaseTransitionController
{
  public:
    PhasePtr GetNextPhase(const PhasePtr& current) override;

    bool IsFirstTime() const
    {
        return m_firstTime;
    }

  private:
    PhasePtr FirstPhase();
    static PhasePtr Named(const char* name);

    bool m_firstTime = true;
};

} // namespace Game::Phases
