#include "app/EngineMain.h"
#include "game/flow/GameEntryPoints.h"
#include "game/hiddenobjects/GamePlayFlowHooks.h"
#include "game/hints/GameHintsFlowHooks.h"
#include "game/screens/UiFlowHooks.h"
#include "game/scriptapi/GameScriptApi.h"

int main(int argc, char** argv)
{
    GameFlow::InstallGameEntryPoints();
    // The game libraries' rows of the game application, before it is made (the interface's cursor types among
    // them, which the game's cursor definitions name).
    GamePlay::InstallFlowHooks();
    GameHints::InstallFlowHooks();
    UI::InstallFlowHooks();
    GameScriptApi::Install();
    GameScriptApi::InstallFlowHooks();
    return RunGame(argc, argv);
}
