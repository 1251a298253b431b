#pragma once

#include "core/CCustomEvent.h"
#include "core/CSystemEventHandler.h"
#include "core/Singleton.h"
#include "game/flow/GamePhasesController.h"

#include <array>

class CLocationTransitionEffect;

namespace Game::Phases
{

// Makes the game's ten phases and its order of phases, registers them with the phase controller and turns the
// start of a location switch (25:3) into the location phases: "location-leave" when a location is being left, else
// "location-loading". It gives the location switch controller the game's transition effect provider. Created with
// the game services and deleted with them. A system-event listener at order 0. Main thread only.
class Manager : public Singleton<Manager, SingletonBehavior::DoNotSelfDestroy>,
                public CGenericSystemEventListenerHandler<Manager>
{
  public:
    static constexpr int32_t kListenerOrder = 0;

    /// Takes the phases from the controller and the provider from the switch controller, and deletes the provider.
    ~Manager() override;
    /// Makes the provider, the phases and the order, and registers them.
    void Initialize() override;

    /// Sets "mainmenu", whose entering asks for the main menu's location.
    void EnterMainMenu();

    /// The phase of that name among the ten; null for another name.
    PhasePtr GetPhase(Name name) const;

    /// The transition effect on screen, which the location phases pass on to one another; null for none. Owned by
    /// the transition effect manager. Kept here so that it goes with this game flow: a flow quit in the middle of a
    /// switch leaves it set, and the next flow must not meet it.
    CLocationTransitionEffect* GetShownTransition() const
    {
        return m_shownTransition;
    }
    void SetShownTransition(CLocationTransitionEffect* effect)
    {
        m_shownTransition = effect;
    }

    // Handler-table members (25:3, 25:4); each leaves the event unhandled.
    bool StartLocationSwitch(DummyEvent* header, DummyEvent* payload);
    bool OnLocationSwitchFinished(DummyEvent* header, DummyEvent* payload);

  private:
    friend class Singleton<Manager, SingletonBehavior::DoNotSelfDestroy>;
    Manager();

    void RegisterPhases();
    void UnregisterPhases();
    /// The ten in their order of registration.
    std::array<PhasePtr*, 10> AllPhases();

    PhasePtr m_dummy;
    PhasePtr m_splash;
    PhasePtr m_mainMenu;
    PhasePtr m_loading;
    PhasePtr m_locationEnter;
    PhasePtr m_locationLeave;
    PhasePtr m_locationLoading;
    PhasePtr m_prologue;
    PhasePtr m_epilogue;
    PhasePtr m_quit;
    PhaseTransitionControllerPtr m_transitions;
    CLocationTransitionEffect* m_shownTransition = nullptr; // not owned
};

} // namespace Game::Phases
