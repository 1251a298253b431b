#include "app/ResourceTypes.h"

#include "resources/ResourceManager.h"

namespace
{
bool s_registered = false;
} // namespace

namespace ResourceTypes
{
void Register()
{
    if (s_registered)
        return;
    Resources::InitTypeTable();
    // Handlers of the resource types are added here as their modules join the program.
    s_registered = true;
}

void Unregister()
{
    if (!s_registered)
        return;
    Resources::UnregisterHandlers();
    s_registered = false;
}

bool AreRegistered()
{
    return s_registered;
}
} // namespace ResourceTypes
