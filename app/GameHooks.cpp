#include "app/GameHooks.h"

namespace GameHooks
{
void LoadProfiles()
{
}
void SaveProfiles()
{
}
void CreateProfilePersistence()
{
}
void DestroyProfilePersistence()
{
}
void CreateGameApplication()
{
}
void ShutdownGameApplication()
{
}
void SetStartLocationOverride(Name)
{
}
void DisableProfilePersistence()
{
}
} // namespace GameHooks
