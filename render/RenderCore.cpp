/*
 * Implements textures by handle on the active graphics device and the resource system.
 * CreateTexture makes a texture resource, asks the device for a surface and binds the two, so the
 * handle is a ready resource id. Locks are found again through the device by handle; UnlockTexture
 * ends a lock or only flushes it, and FreeTexture ends any lock and deletes the resource. The
 * lock, pitch, unlock and draw calls return null, 0 or nothing without an active device.
 */
#include "render/RenderCore.h"

#include "devices/CGraphicsDevice.h"
#include "devices/CTextureLock.h"
#include "render/TextureResource.h"
#include "resources/Entity.h"
#include "resources/ResourceManager.h"

namespace
{
// The resource type created for new textures. BindTextureToResource needs the resulting instance
// to be a TextureInstance, or creation returns -1.
constexpr int kTextureType = 3;
constexpr uint32_t kRGBA = 0x20002;

// An empty texture made in memory is loaded and deployed the moment its resource holds it.
bool BindTextureToResource(const Resources::EntityPtr& entity, const boost::intrusive_ptr<CTexture>& texture)
{
    // An instance of another type fails the cast, and the caller then deletes the entity.
    auto* instance = dynamic_cast<Resources::TextureInstance*>(Resources::GetInstance(entity).get());
    if (!instance)
        return false;
    // Holding the texture also takes its image and surface sizes and makes the instance ready.
    instance->SetTexture(texture);
    // The texture already exists in memory, with nothing to load or deploy, so all three flags are
    // set together.
    entity->Set(Resources::EntityFlags::SourceLoaded | Resources::EntityFlags::Deployed |
                Resources::EntityFlags::Ready);
    return true;
}

bool Lookup(int32_t handle, boost::intrusive_ptr<CTexture>& texture)
{
    // 0 and -1 never name a texture.
    if (handle == 0 || handle == -1)
        return false;
    // A lookup that reports Found with a null pointer also counts as no texture.
    return CGraphicsDevice::LookupTexture(handle, texture) == TextureLookupResult::Found && texture;
}

} // namespace

namespace RenderCore
{

int32_t CreateTexture(int32_t width, int32_t height, bool singleLevel)
{
    Resources::EntityPtr entity = Resources::Create(kTextureType);
    if (!entity)
        return -1;
    boost::intrusive_ptr<CTexture> texture;
    // Without a device the texture stays null, and the new entity is deleted below.
    if (CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice())
    {
        TextureDescription description;
        description.width = width;
        description.height = height;
        description.format = kRGBA;
        description.singleLevel = singleLevel;
        device->CreateTexture(texture, description);
    }
    if (!texture || !BindTextureToResource(entity, texture))
    {
        // The entity made above is deleted on every failure, so a -1 result leaves no resource
        // behind.
        Resources::Delete(entity->Id());
        return -1;
    }
    // The handle is the resource id itself.
    return static_cast<int32_t>(entity->Id());
}

int32_t CreateTexture(int32_t width, int32_t height)
{
    CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice();
    // Without a device the single-level flag defaults to true.
    return CreateTexture(width, height, device ? device->GetTextureFiltering() : true);
}

void FreeTexture(int32_t handle)
{
    if (handle == -1)
        return;
    // A lock still held is ended before the resource is deleted; without a device the resource is
    // deleted all the same.
    if (CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice())
        device->UnlockTexture(handle);
    Resources::Delete(static_cast<Resources::ResourceId>(handle));
}

uint8_t* LockTexture(int32_t handle, bool readOnly, int32_t left, int32_t top, int32_t width, int32_t height)
{
    CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice();
    boost::intrusive_ptr<CTextureLock> lock;
    // The local reference drops on return. GetLockPitch and UnlockTexture later find the lock
    // through the device by handle.
    if (!device || handle == -1 || !device->LockTexture(handle, readOnly, left, top, width, height, lock) || !lock)
        return nullptr;
    return lock->GetData();
}

uint8_t* LockTextureEx(int32_t handle, bool read, bool write, int32_t left, int32_t top, int32_t width, int32_t height)
{
    CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice();
    boost::intrusive_ptr<CTextureLock> lock;
    // This device overload takes the lock before the access flags, unlike the one in LockTexture.
    if (!device || handle == -1 || !device->LockTexture(handle, lock, read, write, left, top, width, height) || !lock)
        return nullptr;
    return lock->GetData();
}

void UnlockTexture(int32_t handle, bool finish)
{
    CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice();
    // Without a device, any lock is left as it is.
    if (!device)
        return;
    if (finish)
        device->UnlockTexture(handle);
    else
        device->UpdateTexture(handle);
}

int32_t GetLockPitch(int32_t handle)
{
    CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice();
    const CTextureLock* lock = device ? device->FindLock(handle) : nullptr;
    return lock ? lock->GetPitch() : 0;
}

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
    // The outputs are zeroed first, so a failed lookup reports 0 by 0, whereas GetTextureSize
    // leaves them untouched.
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
