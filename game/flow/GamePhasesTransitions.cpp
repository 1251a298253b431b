/*
 * Chooses the successor of a finished phase. With no current phase it asks for the first phase.
 * After the splash, the choice follows the libraries' load states. Other phases use a fixed table,
 * and a name outside the table leads to "dummy". Phases are resolved by name through the phase
 * controller, so a name that was never registered yields null.
 */
#include "game/flow/GamePhasesTransitions.h"

#include "core/Log.h"
#include "game/flow/GameResourcesManager.h"

#include <string>

namespace Game::Phases
{
namespace
{
constexpr const char* kChannel = "game.phase.controller";

// The successor of each finished phase that does not depend on the libraries.
struct Successor
{
    const char* phase;
    const char* next; // null: none
};
// For example, a finished "location-loading" leads to "location-enter", and "quit" maps to a null
// name, which Named turns into no phase.
constexpr Successor kSuccessors[] = {
    {"loading", "prologue"},
    {"prologue", "mainmenu"},
    {"location-leave", "location-loading"},
    {"location-loading", "location-enter"},
    {"location-enter", "dummy"},
    {"epilogue", "quit"},
    {"quit", nullptr},
};
} // namespace

PhasePtr PhaseTransitionControllerImplementation::Named(const char* name)
{
    Controller* controller = Controller::InstancePointer();
    return controller && name ? controller->FindPhase(Name(name)) : PhasePtr();
}

PhasePtr PhaseTransitionControllerImplementation::FirstPhase()
{
    // Once the first phase has been decided, this returns null on every later call.
    if (!m_firstTime)
        return PhasePtr();
    const Resources::Manager* libraries = Resources::Manager::Instance();
    const int splash = libraries->GetState(Resources::kLibrarySplash);
    if (splash == Resources::kStateLoading)
        return PhasePtr(); // asked again next tick
    // The flag is cleared before the loaded check, so a splash library that failed is logged once
    // rather than on every tick.
    m_firstTime = false;
    if (splash == Resources::kStateLoaded)
        return Named("splash");
    LogPrint(LOG_ERROR, kChannel, "The game cannot start: library \"%s\" is not loaded",
             GetLibraryName(Resources::kLibrarySplash).str().c_str());
    return PhasePtr();
}

PhasePtr PhaseTransitionControllerImplementation::GetNextPhase(const PhasePtr& current)
{
    if (!current)
        return FirstPhase();
    const std::string name = current->GetName().str();
    if (name == "splash")
    {
        const Resources::Manager* libraries = Resources::Manager::Instance();
        // While any slot is still loading, the loading screen comes next, even if the interface
        // library is already loaded.
        if (libraries->GetLoadState() == Resources::kStateLoading)
            return Named("loading");
        if (libraries->GetState(Resources::kLibraryUi) == Resources::kStateLoaded)
            return Named("prologue");
        if (libraries->GetState(Resources::kLibraryUi) != Resources::kStateLoading)
            LogPrint(LOG_ERROR, kChannel, "The game cannot go on after the splash: library \"%s\" is not loaded",
                     GetLibraryName(Resources::kLibraryUi).str().c_str());
        // If the interface library is not loaded, the splash has no successor.
        return PhasePtr();
    }
    for (const Successor& successor : kSuccessors)
        if (name == successor.phase)
            return Named(successor.next);
    // A finished phase not in the table, such as "dummy" itself, leads back to gameplay.
    return Named("dummy");
}

} // namespace Game::Phases
