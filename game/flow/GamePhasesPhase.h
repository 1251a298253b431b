#pragma once

#include "core/ListenerContainer.h"
#include "core/SmartBase.h"
#include "core/StringEdict.h"

#include <boost/intrusive_ptr.hpp>

// A named step of the game's flow (the splash, the main menu, a location switch's steps, gameplay). The phase
// controller ticks the current phase once per game update and asks for a successor once it is finished. Main
// thread only.
namespace Game::Phases
{

class Phase;

// Told when a phase becomes current and when it stops being current.
class PhaseListener
{
  public:
    virtual ~PhaseListener() = default;
    virtual void OnPhaseEntered(Phase& phase)
    {
        (void)phase;
    }
    virtual void OnPhaseLeft(Phase& phase)
    {
        (void)phase;
    }
};

class Phase : public SmartBase::Simple, public ListenerContainer<PhaseListener>
{
  public:
    explicit Phase(Name name) : m_name(name)
    {
    }

    virtual bool IsFinished() = 0;
    /// `dt` in seconds: the game update's period.
    virtual void Update(float dt)
    {
        (void)dt;
    }
    /// Tells the listeners the phase is entered.
    virtual void Enter();
    /// Tells the listeners the phase is left.
    virtual void Leave();

    Name GetName() const
    {
        return m_name;
    }

  private:
    Name m_name;
};

using PhasePtr = boost::intrusive_ptr<Phase>;

/// Sets the active engine application's keep-running flag, which phases raise while they must be updated even
/// when the window is inactive; nothing without an active application.
void SetKeepRunning(bool keepRunning);

} // namespace Game::Phases
