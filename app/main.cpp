#include "app/EngineMain.h"
#include "game/flow/GameEntryPoints.h"
#include "game/play/GamePlayFlowHooks.h"
#include "game/ui/UiFlowHooks.h"

int main(int argc, char** argv)
{
    GameFlow::InstallGameEntryPoints();
    // The game libraries' rows of the game application, before it is made.
    GamePlay::InstallFlowHooks();
    UI::InstallFlowHooks();
    return RunGame(argc, argv);
}
