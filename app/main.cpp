#include "app/EngineMain.h"
#include "game/flow/GameEntryPoints.h"
#include "game/scriptapi/GameScriptApi.h"

int main(int argc, char** argv)
{
    GameFlow::InstallGameEntryPoints();
    GameScriptApi::Install();
    return RunGame(argc, argv);
}
