#include "game/flow/GameEntryPoints.h"

#include "app/GameHooks.h"
#include "game/flow/CGameApplication.h"
#include "game/flow/CLocationController.h"

namespace GameFlow
{
namespace
{
// The command line is read before the game exists: the controller is made for it alone, and the location
// manager takes it over when it is created.
void SetStartLocationOverride(Name location)
{
    CLocationController::Instance()->SetStartLocationOverride(location);
}

/// The application initialises itself on creation, then starts.
void CreateGameApplication()
{
    CGameApplication::Instance()->Start();
}

void ShutdownGameApplication()
{
    if (CGameApplication* application = CGameApplication::InstancePointer())
    {
        application->Shutdown();
        CGameApplication::DestroyInstance();
    }
}
} // namespace

void InstallGameEntryPoints()
{
    GameHooks::Table table;
    table.setStartLocationOverride = &SetStartLocationOverride;
    table.createGameApplication = &CreateGameApplication;
    table.shutdownGameApplication = &ShutdownGameApplication;
    GameHooks::Install(table);
}
} // namespace GameFlow
