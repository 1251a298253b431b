/*
 * Creates the game's ten phases and its transition controller, registers them with the phase
 * controller, and gives the location switch controller its transition effect provider. The
 * destructor undoes the registration before dropping the phases. AllPhases is the one list that
 * registration, removal, lookup and release walk, so a phase added to it is covered by all four.
 * Two handler entries route the switch-started and switch-finished events to the manager's
 * members.
 */
#include "game/flow/GamePhasesManager.h"

#include "game/flow/GamePhasesGameBootstrapPhase.h"
#include "game/flow/GamePhasesLocationPhases.h"
#include "game/flow/GamePhasesSimplePhases.h"
#include "game/flow/GamePhasesSplashPhase.h"
#include "game/flow/GamePhasesTransitions.h"
#include "game/locations/CLocationSwitchController.h"
#include "game/locations/CLocationTransitionEffectProvider.h"
#include "game/locations/LocationSwitchEvents.h"

namespace Game::Phases
{
namespace
{
SystemEventHandlerEntry<Manager> s_onSwitchStarted(LocationSwitchStartedEvent::kKey, &Manager::StartLocationSwitch);
SystemEventHandlerEntry<Manager> s_onSwitchFinished(LocationSwitchFinishedEvent::kKey,
                                                    &Manager::OnLocationSwitchFinished);
} // namespace

Manager::Manager() : CGenericSystemEventListenerHandler<Manager>(kListenerOrder)
{
}

Manager::~Manager()
{
    // Unregistering comes first so the controllers stop pointing at the phases and the transition
    // controller before the manager drops its own references.
    UnregisterPhases();
    // Resetting each intrusive pointer releases the manager's reference; a phase is destroyed once
    // no other holder keeps it.
    for (PhasePtr* phase : AllPhases())
        phase->reset();
    m_transitions.reset();
}

std::array<PhasePtr*, 10> Manager::AllPhases()
{
    // This order is the order in which AddPhase receives the phases, and the order in which
    // GetPhase searches them.
    return {&m_dummy,         &m_splash,          &m_mainMenu, &m_loading,  &m_locationEnter,
            &m_locationLeave, &m_locationLoading, &m_prologue, &m_epilogue, &m_quit};
}

void Manager::Initialize()
{
    m_dummy = new DummyPhase();
    m_splash = new SplashScreenPhase();
    m_mainMenu = new MainMenuPhase();
    m_loading = new GameBootstrapPhase();
    m_locationEnter = new LocationEnterPhase();
    m_locationLeave = new LocationLeavePhase();
    m_locationLoading = new GameLocationLoadingPhase();
    m_prologue = new ProloguePhase();
    m_epilogue = new EpiloguePhase();
    m_quit = new QuitPhase();
    m_transitions = new PhaseTransitionControllerImplementation();
    // This must follow the ten allocations, because AddPhase takes each pointer as it stands and
    // would otherwise receive null.
    RegisterPhases();
}

void Manager::RegisterPhases()
{
    Controller* controller = Controller::Instance();
    controller->SetTransitionController(m_transitions);
    for (PhasePtr* phase : AllPhases())
        controller->AddPhase(*phase);
    // The location phases ask the switch controller's provider which effect each step shows.
    CLocationSwitchController::Instance()->SetProvider(CLocationTransitionEffectProvider::Instance());
}

void Manager::UnregisterPhases()
{
    // InstancePointer rather than Instance, so teardown neither creates a controller nor fails
    // when the controller has already gone.
    if (Controller* controller = Controller::InstancePointer())
    {
        controller->SetTransitionController(nullptr);
        for (PhasePtr* phase : AllPhases())
            controller->RemovePhase(*phase);
    }
    if (CLocationSwitchController* switches = CLocationSwitchController::InstancePointer())
        switches->SetProvider(nullptr);
}

void Manager::EnterMainMenu()
{
    Controller::Instance()->SetPhase(m_mainMenu);
}

PhasePtr Manager::GetPhase(Name name) const
{
    // The const_cast is only there because AllPhases is non-const; the loop only reads. Before
    // Initialize every pointer is null, and the null check skips it.
    for (const PhasePtr* phase : const_cast<Manager*>(this)->AllPhases())
        if (*phase && (*phase)->GetName() == name)
            return *phase;
    return PhasePtr();
}

bool Manager::StartLocationSwitch(DummyEvent*, DummyEvent*)
{
    const CLocationSwitchController* switches = CLocationSwitchController::InstancePointer();
    // A non-empty from-name means a location is being left. The first switch has no from-name, and
    // neither does a missing switch controller, so both go straight to loading.
    const bool leaving = switches && !switches->GetFromName().Empty();
    // Only the first step is chosen here; leave to loading, loading to enter, and enter to dummy
    // come from the transition controller's table.
    Controller::Instance()->SetPhase(leaving ? m_locationLeave : m_locationLoading);
    return false;
}

bool Manager::OnLocationSwitchFinished(DummyEvent*, DummyEvent*)
{
    return false;
}

} // namespace Game::Phases
