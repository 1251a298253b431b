#include "render/RenderCore.h"

#include "devices/CGraphicsDevice.h"

namespace
{

bool Lookup(int32_t handle, boost::intrusive_ptr<CTexture>& texture)
{
    if (handle == 0 || handle == -1)
        return false;
    return CGraphicsDevice::LookupTexture(handle, texture) == TextureLookupResult::Found && texture;
}

} // namespace

namespace RenderCore
{

bool GetTextureSize(int32_t handle, int32_t& width, int32_t& height)
{
    boost::intrusive_ptr<CTexture> texture;
    if (!Lookup(handle, texture))
        return false;
    width = texture->GetSurfaceWidth();
    height = texture->GetSurfaceHeight();
    return true;
}

void GetTextureImageSize(int32_t handle, int32_t& width, int32_t& height)
{
    boost::intrusive_ptr<CTexture> texture;
    width = height = 0;
    if (Lookup(handle, texture))
    {
        width = texture->GetWidth();
        height = texture->GetHeight();
    }
}

void DrawQuad(const Graphics::Quad& quad)
{
    if (CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice())
        device->DrawQuad(&quad);
}

} // namespace RenderCore
