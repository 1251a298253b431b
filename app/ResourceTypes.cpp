/*
 * Registers the resource type table and the known resource handlers, guarded by a process-wide
 * flag. A repeated Register does nothing until Unregister removes the handlers and clears the
 * flag.
 */
#include "app/ResourceTypes.h"

#include "media/SoundResource.h"
#include "particles/ParticleResource.h"
#include "render/RenderResources.h"
#include "resources/FileHandler.h"
#include "resources/LibraryHandler.h"
#include "resources/ResourceManager.h"
#include "resources/StringTableHandler.h"
#include "text/FontResource.h"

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
    RegisterFontResourceHandlers();
    RegisterParticleResourceHandlers();
    RegisterSoundResourceHandlers();
    // The flag is set last, so AreRegistered turns true only after every call above has run.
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
