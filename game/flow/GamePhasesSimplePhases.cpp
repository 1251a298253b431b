/*
 * Entering the main menu posts a request to activate its location; the prologue runs the game's
 * script init on each update it gets.
 */
#include "game/flow/GamePhasesSimplePhases.h"

#include "game/flow/CGameApplication.h"
#include "game/locations/LocationParams.h"
#include "script/LocationEvents.h"

namespace Game::Phases
{

void MainMenuPhase::Enter()
{
    Phase::Enter();
    PostActivateLocationEvent(GetMainMenuLocationName());
}

void ProloguePhase::Update(float)
{
    CGameApplication::RunScriptInit();
}

} // namespace Game::Phases
