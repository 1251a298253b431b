/*
 * Keeps the game's phases in a list and a name index, switches the current one, and steps it each
 * update. FindPhase only sees added phases, but SetPhase accepts any phase, registered or not.
 * Update ticks the current phase and, once it reports finished or none is current, asks the
 * transition controller for the next. PhaseStep ties the controller singleton's life to the update
 * unit that ticks it.
 */
#include "game/flow/GamePhasesController.h"

#include "core/CUpdateManager.h"
#include "core/Log.h"

#include <algorithm>

namespace Game::Phases
{
namespace
{
constexpr const char* kChannel = "game.phase.controller";
}

bool Controller::AddPhase(const PhasePtr& phase)
{
    if (!phase)
    {
        LogPrint(LOG_ERROR, kChannel, "AddPhase(): invalid phase");
        return false;
    }
    const Name name = phase->GetName();
    if (name.Empty())
    {
        LogPrint(LOG_ERROR, kChannel, "AddPhase(): invalid phase name");
        return false;
    }
    if (m_byName.count(name) != 0)
    {
        LogPrint(LOG_ERROR, kChannel, "AddPhase(): duplicate phase name \"%s\"", name.str().c_str());
        return false;
    }
    if (std::find(m_phases.begin(), m_phases.end(), phase) != m_phases.end())
        return true;
    m_phases.push_back(phase);
    m_byName[name] = phase;
    return true;
}

bool Controller::RemovePhase(const PhasePtr& phase)
{
    if (!phase)
        return false;
    const PhasePtr keep = phase; // the caller's reference may be the list's
    auto named = m_byName.find(keep->GetName());
    // Only an index entry pointing at this very phase is erased, so another phase registered under
    // the same name stays findable.
    if (named != m_byName.end() && named->second == keep)
        m_byName.erase(named);
    m_phases.erase(std::remove(m_phases.begin(), m_phases.end(), keep), m_phases.end());
    // The current phase is cleared before Leave runs, so a Leave that reads GetPhase already sees
    // none.
    if (m_current == keep)
    {
        m_current.reset();
        keep->Leave();
    }
    return true;
}

void Controller::SetPhase(const PhasePtr& phase)
{
    if (phase == m_current)
        return;
    const PhasePtr previous = m_current;
    if (previous)
        previous->Leave();
    m_current = phase;
    if (m_current)
        m_current->Enter();
}

bool Controller::SetTransitionController(const PhaseTransitionControllerPtr& controller)
{
    m_transitions = controller;
    return m_transitions != nullptr;
}

void Controller::Update(float dt)
{
    const PhasePtr current = m_current; // a phase may set another one while it updates
    if (current)
    {
        current->Update(dt);
        if (!current->IsFinished())
            return;
    }
    // The equality check skips the switch when the phase's own update already chose another phase;
    // with no transition controller a finished phase simply stays current.
    if (m_transitions && current == m_current)
        SetPhase(m_transitions->GetNextPhase(current));
}

PhasePtr Controller::FindPhase(Name name) const
{
    auto it = m_byName.find(name);
    return it == m_byName.end() ? PhasePtr() : it->second;
}

namespace
{
class PhaseStep : public CUpdateUnit
{
  public:
    PhaseStep()
    {
        Controller::Instance();
    }
    ~PhaseStep() override
    {
        Controller::DestroyInstance();
    }
    void Update(float dt) override
    {
        Controller::Instance()->Update(dt);
    }
};
} // namespace

std::unique_ptr<CUpdateUnit> MakePhaseStep()
{
    return std::make_unique<PhaseStep>();
}

} // namespace Game::Phases
