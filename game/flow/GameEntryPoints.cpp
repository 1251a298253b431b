#include "game/flow/GameEntryPoints.h"

#include "app/GameHooks.h"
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
} // namespace

void InstallGameEntryPoints()
{
    GameHooks::Table table;
    table.setStartLocationOverride = &SetStartLocationOverride;
    GameHooks::Install(table);
}
} // namespace GameFlow
