#pragma once

#include "core/Singleton.h"
#include "core/SmartBase.h"
#include "core/StringEdict.h"
#include "game/flow/GamePhasesPhase.h"

#include <map>
#include <memory>
#include <vector>

class CUpdateUnit;

namespace Game::Phases
{

// Decides which phase follows a finished one.
class PhaseTransitionController : public SmartBase::Simple
{
  public:
    /// The successor of `current` (null: none is current); null for none.
    virtual PhasePtr GetNextPhase(const PhasePtr& current) = 0;
};

using PhaseTransitionControllerPtr = boost::intrusive_ptr<PhaseTransitionController>;

// The game's phases and the current one. Each game update it ticks the current phase; once that phase is finished
// (or when none is current) it switches to what the transition controller names. Created and deleted with the game
// update service, which updates it after the update units. Errors go to "game.phase.controller". Main thread only.
class Controller : public Singleton<Controller, SingletonBehavior::DoNotSelfDestroy>
{
  public:
    /// Registers a phase under its name; false (logged) for none, an empty name and a name already registered.
    /// True without change for a phase already in the list.
    bool AddPhase(const PhasePtr& phase);
    /// False for none. A current phase is left first.
    bool RemovePhase(const PhasePtr& phase);
    /// Leaves the current phase and enters `phase` (none allowed); nothing when it is already current.
    void SetPhase(const PhasePtr& phase);
    /// True when a controller is set (null clears it).
    bool SetTransitionController(const PhaseTransitionControllerPtr& controller);

    /// The current phase's update, then, when it is finished (or none is current), the switch to its successor.
    void Update(float dt);

    const PhasePtr& GetPhase() const
    {
        return m_current;
    }
    /// The registered phase of that name; null when none.
    PhasePtr FindPhase(Name name) const;
    const std::vector<PhasePtr>& GetPhases() const
    {
        return m_phases;
    }

  private:
    friend class Singleton<Controller, SingletonBehavior::DoNotSelfDestroy>;
    Controller() = default;

    std::vector<PhasePtr> m_phases;
    std::map<Name, PhasePtr> m_byName;
    PhasePtr m_current;
    PhaseTransitionControllerPtr m_transitions;
};

/// The game update service's phase step: creates the controller, updates it after the update units and deletes it
/// with itself.
std::unique_ptr<CUpdateUnit> MakePhaseStep();

} // namespace Game::Phases
