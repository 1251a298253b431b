/*
 * Registers the render resource handlers and installs the callback through which the graphics
 * device turns an integer texture handle into the texture of a loaded texture resource.
 */
#include "render/RenderResources.h"

#include "devices/CGraphicsDevice.h"
#include "render/SpriteResource.h"
#include "render/TextureResource.h"
#include "resources/Entity.h"
#include "resources/ResourceManager.h"

namespace
{

TextureLookupResult LookupTextureResource(int32_t handle, boost::intrusive_ptr<CTexture>& texture)
{
    const auto id = static_cast<Resources::ResourceId>(handle);
    // The type is checked before Find, so an id of another resource type reports Missing without
    // any lookup.
    Resources::EntityPtr entity =
        Resources::TypeOf(id) == Resources::kTextureTypeId ? Resources::Find(id) : Resources::EntityPtr();
    if (!entity)
        return TextureLookupResult::Missing;
    auto* instance = dynamic_cast<Resources::TextureInstance*>(entity->InstancePart().get());
    if (!entity->Has(Resources::EntityFlags::Ready) || !instance)
        return TextureLookupResult::NotLoaded;
    if (!instance->texture)
        return TextureLookupResult::NoTexture;
    // The out-parameter is written only on Found; every failing result leaves it as the caller
    // passed it.
    texture = instance->texture;
    return TextureLookupResult::Found;
}

} // namespace

void RegisterRenderResourceHandlers()
{
    Resources::RegisterHandler(new Resources::TextureHandler());
    Resources::RegisterHandler(new Resources::TargetHandler());
    Resources::RegisterHandler(new Resources::SpriteHandler());
    Resources::RegisterHandler(new Resources::AnimationHandler());
    CGraphicsDevice::SetTextureLookup(&LookupTextureResource);
}
