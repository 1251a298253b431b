#include "app/EngineMain.h"
#include "game/flow/GameEntryPoints.h"

int main(int argc, char** argv)
{
    GameFlow::InstallGameEntryPoints();
    return RunGame(argc, argv);
}
