/*
 * Holds a table of game callbacks and forwards each named hook to its entry.
 */
#include "app/GameHooks.h"

namespace GameHooks
{
namespace
{
Table s_table;

// A null entry is skipped, so a hook the table does not provide does nothing.
void Call(void (*entry)())
{
    if (entry)
        entry();
}
} // namespace

void Install(const Table& table)
{
    // The table is copied, so later changes to the caller's table have no effect.
    s_table = table;
}

const Table& Installed()
{
    return s_table;
}

void LoadProfiles()
{
    Call(s_table.loadProfiles);
}
void SaveProfiles()
{
    Call(s_table.saveProfiles);
}
void CreateProfilePersistence()
{
    Call(s_table.createProfilePersistence);
}
void DestroyProfilePersistence()
{
    Call(s_table.destroyProfilePersistence);
}
void CreateGameApplication()
{
    Call(s_table.createGameApplication);
}
void ShutdownGameApplication()
{
    Call(s_table.shutdownGameApplication);
}
void SetStartLocationOverride(Name location)
{
    if (s_table.setStartLocationOverride)
        s_table.setStartLocationOverride(location);
}
void DisableProfilePersistence()
{
    Call(s_table.disableProfilePersistence);
}
} // namespace GameHooks
