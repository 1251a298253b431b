#include "app/ResourceTypes.h"

#include "render/RenderResources.h"
#include "resources/FileHandler.h"
#include "resources/LibraryHandler.h"
#include "resources/ResourceManager.h"
#include "resources/StringTableHandler.h"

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
    Resources::RegisterHandler(new Resources::RawHandler());
    Resources::RegisterHandler(new Resources::DocumentHandler());
    Resources::RegisterHandler(new Resources::LibraryHandler());
    Resources::RegisterHandler(new Resources::StringTableHandler());
    RegisterRenderResourceHandlers();
    // The sound, music and stream types (5 to 7) get their handlers when the sound resources join.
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
