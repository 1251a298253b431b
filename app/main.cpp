#include "app/EngineMain.h"
#include "game/flow/GameEntryPoints.h"
#include "game/flow/GameFlowHooks.h"
#include "game/scriptapi/GameScriptApi.h"
#include "game/ui/UiStartup.h"

int main(int argc, char** argv)
{
    GameFlow::InstallGameEntryPoints();
    // The interface's cursor types, which the game's cursor definitions name.
    Game::AccessFlowHooks().registrations.cursorTypes = &UI::RegisterCursorTypes;
    GameScriptApi::Install();
    return RunGame(argc, argv);
}
