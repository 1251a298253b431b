#include "game/flow/GameEntryPoints.h"

#include "app/GameHooks.h"

namespace GameFlow
{
void InstallGameEntryPoints()
{
    GameHooks::Table table;
    GameHooks::Install(table);
}
} // namespace GameFlow
