/*
 * Shared machinery of every graphics device: the single active device, the texture lookup set by
 * the texture resources, settings transfer, and the registry of texture locks by handle.
 * SetActiveDevice shuts down and deletes the previous device before initialising the new one.
 * LockTexture finds the texture through LookupTexture, creates a lock through the derived
 * CreateTextureLock and records it in m_locks until UnlockTexture or ForgetTexture removes it.
 * ReadSettings and WriteSettings copy between GraphicsSettings and the presentation and
 * rasterizer, and ApplySettings pushes them and commits their tracked values.
 */
#include "devices/CGraphicsDevice.h"

#include "core/Log.h"
#include "devices/GraphicsSettings.h"
#include "devices/PixelFormat.h"
#include "resources/CImage.h"
#include "resources/CImageFactory.h"

namespace
{

const char* const kChannel = "core.graphics.device";

// SetActiveDevice deletes this device when it is replaced, and the destructor clears it, so a
// deleted active device leaves no dangling pointer.
CGraphicsDevice* s_activeDevice = nullptr;
Graphics::Line s_line; // the record DrawLine fills, shared by all devices
CGraphicsDevice::TextureLookup s_textureLookup;

} // namespace

CGraphicsDevice::CGraphicsDevice() = default;

CGraphicsDevice::~CGraphicsDevice()
{
    if (s_activeDevice == this)
        s_activeDevice = nullptr;
}

bool CGraphicsDevice::SetActiveDevice(CGraphicsDevice* device)
{
    // Setting the current device again does nothing, which also keeps it from deleting itself.
    if (device == s_activeDevice)
        return true;
    if (CGraphicsDevice* previous = s_activeDevice)
    {
        previous->Shutdown();
        // Cleared before the delete, so nothing run during deletion sees the dying device as
        // active.
        s_activeDevice = nullptr;
        delete previous;
    }
    s_activeDevice = device;
    // A null device just empties the active slot and answers true.
    if (device && !device->Initialize())
    {
        LogPrint(LOG_FATAL, kChannel, "Device failed to initialize");
        return false;
    }
    return true;
}

CGraphicsDevice* CGraphicsDevice::GetActiveDevice()
{
    return s_activeDevice;
}

void CGraphicsDevice::SetTextureLookup(TextureLookup lookup)
{
    s_textureLookup = std::move(lookup);
}

TextureLookupResult CGraphicsDevice::LookupTexture(int32_t handle, boost::intrusive_ptr<CTexture>& texture)
{
    // Cleared first, so every path other than Found leaves texture null, whatever the lookup
    // wrote.
    texture = nullptr;
    if (!s_textureLookup)
        return TextureLookupResult::Missing;
    TextureLookupResult result = s_textureLookup(handle, texture);
    // A Found answer with a null texture becomes NoTexture, so Found always comes with a texture.
    if (result != TextureLookupResult::Found)
        texture = nullptr;
    else if (!texture)
        result = TextureLookupResult::NoTexture;
    return result;
}

void CGraphicsDevice::DrawLine(float x1, float y1, float x2, float y2, uint32_t argb, float z)
{
    // A texture of -1 means untextured. s_line is overwritten by each DrawLine, so a device that
    // kept the pointer would later see another line.
    s_line.texture = -1;
    s_line.blend = Graphics::BlendDefault;
    s_line.v[0] = {x1, y1, z, argb, 0.0f, 0.0f};
    s_line.v[1] = {x2, y2, z, argb, 0.0f, 0.0f};
    DrawLineVertices(&s_line);
}

void CGraphicsDevice::CreateTextureFromMemory(boost::intrusive_ptr<CTexture>& out, const void* data, size_t size,
                                              bool singleLevel)
{
    out = nullptr;
    // The image factory takes a 32-bit size, so larger buffers are refused rather than truncated.
    if (!data || size == 0 || size > UINT32_MAX)
        return;
    CImagePtr image;
    CImageFactory::Instance()->LoadImage(image, data, uint32_t(size));
    // A failed decode leaves image null, and CreateTextureFromImage answers null for that.
    CreateTextureFromImage(out, image.get(), singleLevel);
}

void CGraphicsDevice::Shutdown()
{
    // Clearing drops the registry's references without calling Unlock on them.
    m_locks.clear();
}

void CGraphicsDevice::ReadSettings()
{
    if (!m_settings)
        return;
    const GraphicsSettings& s = *m_settings;
    // The display mode is set only when all four fields are present, so a partial mode in the
    // settings is ignored.
    if (s.windowed && s.width && s.height && s.bitsPerPixel)
        m_presentation->SetDisplayMode({*s.windowed, *s.width, *s.height, *s.bitsPerPixel});
    if (s.presentInterval)
        m_presentation->SetPresentInterval(*s.presentInterval);
    auto readTest = [this](const GraphicsSettings::Test& test, Graphics::DepthTest Graphics::RasterizerState::*field) {
        // A test missing any of its three fields leaves the rasterizer state untouched.
        if (!test.enabled || !test.predicate || !test.ref)
            return;
        // The whole state is read, changed and set again, so the other test and the remaining
        // fields keep their values.
        Graphics::RasterizerState state = m_rasterizer->GetState();
        (state.*field).enabled = *test.enabled;
        (state.*field).predicate = Graphics::PredicateFromName(StringEdict<0>(*test.predicate));
        (state.*field).ref = *test.ref;
        m_rasterizer->SetState(state);
    };
    readTest(s.zbuffer, &Graphics::RasterizerState::zbuffer);
    readTest(s.alphatest, &Graphics::RasterizerState::alphatest);
}

void CGraphicsDevice::WriteSettings()
{
    if (!m_settings)
        return;
    GraphicsSettings& s = *m_settings;
    // Every field is overwritten, so a later ReadSettings restores this exact mode.
    const Graphics::DisplayMode& mode = m_presentation->GetDisplayMode();
    s.width = mode.width;
    s.height = mode.height;
    s.bitsPerPixel = mode.bitsPerPixel;
    s.windowed = mode.windowed;
    s.presentInterval = m_presentation->GetPresentInterval();
    auto writeTest = [](GraphicsSettings::Test& test, const Graphics::DepthTest& value) {
        test.enabled = value.enabled;
        // The predicate is stored as its name, which ReadSettings turns back through
        // PredicateFromName.
        test.predicate = Graphics::PredicateName(value.predicate).str();
        test.ref = value.ref;
    };
    writeTest(s.zbuffer, m_rasterizer->GetState().zbuffer);
    writeTest(s.alphatest, m_rasterizer->GetState().alphatest);
}

void CGraphicsDevice::ApplySettings()
{
    m_presentation->Apply();
    m_presentation->PresentIntervalValue().Commit();
    m_presentation->DisplayModeValue().Commit();
    m_rasterizer->Apply();
    m_rasterizer->StateValue().Commit();
    m_rasterizer->ScissorValue().Commit();
    m_rasterizer->ViewportValue().Commit();
}

bool CGraphicsDevice::LockTexture(int32_t handle, bool readOnly, int32_t x, int32_t y, int32_t width, int32_t height,
                                  boost::intrusive_ptr<CTextureLock>& lock)
{
    // readOnly picks a read lock and otherwise a read-write lock; a write-only lock comes only
    // from the other overload.
    return LockTextureWithMode(handle, readOnly ? TextureLockRead : TextureLockReadWrite, x, y, width, height, lock);
}

bool CGraphicsDevice::LockTexture(int32_t handle, boost::intrusive_ptr<CTextureLock>& lock, bool read, bool write,
                                  int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Read is the default, so read=false with write=false still gives a read lock. For example,
    // read=false with write=true gives a write-only lock.
    int32_t mode = TextureLockRead;
    if (read && write)
        mode = TextureLockReadWrite;
    else if (write)
        mode = TextureLockWrite;
    return LockTextureWithMode(handle, mode, x, y, width, height, lock);
}

bool CGraphicsDevice::LockTextureWithMode(int32_t handle, int32_t mode, int32_t x, int32_t y, int32_t width,
                                          int32_t height, boost::intrusive_ptr<CTextureLock>& lock)
{
    auto it = m_locks.find(handle);
    if (it != m_locks.end())
    {
        lock = it->second;
        lock->Update();
        LogPrint(LOG_DEBUG, kChannel, "LockTexture() - texture already locked");
        return true;
    }
    boost::intrusive_ptr<CTexture> texture;
    TextureLookupResult found = LookupTexture(handle, texture);
    // Missing and NotLoaded count as a bad handle, while NoTexture falls through to the null check
    // below.
    if (found == TextureLookupResult::Missing || found == TextureLookupResult::NotLoaded)
    {
        LogPrint(LOG_DEBUG, kChannel, "LockTexture() - invalid texture handle");
        return false;
    }
    if (!texture)
    {
        LogPrint(LOG_DEBUG, kChannel, "LockTexture() - texture is not available");
        return false;
    }
    boost::intrusive_ptr<CTextureLock> created;
    // Locks always use RGBA8, whatever format the texture itself has.
    CreateTextureLock(created, {x, y, width, height, kPixelFormatRGBA8, mode});
    if (!created)
    {
        LogPrint(LOG_ERROR, kChannel, "LockTexture() - failed to create texture lock object");
        return false;
    }
    // The caller receives the lock even when Lock fails, but only a successful lock enters the
    // registry.
    lock = created;
    if (!created->Lock(texture.get()))
    {
        LogPrint(LOG_ERROR, kChannel, "LockTexture() - failed to acquire lock");
        return false;
    }
    m_locks[handle] = created;
    return true;
}

bool CGraphicsDevice::UnlockTexture(int32_t handle)
{
    auto it = m_locks.find(handle);
    if (it == m_locks.end())
    {
        LogPrint(LOG_DEBUG, kChannel, "UnlockTexture() - texture wasn't locked");
        return false;
    }
    // A failed Unlock is only logged: the entry is removed and true is answered either way.
    if (!it->second->Unlock())
        LogPrint(LOG_DEBUG, kChannel, "UnlockTexture() - failed to release lock");
    m_locks.erase(it);
    return true;
}

void CGraphicsDevice::ForgetTexture(int32_t handle)
{
    // -1 is the untextured handle, as in DrawLine, so there is nothing to forget.
    if (handle == -1)
        return;
    // The registry and the batches know textures by handle alone: a handle that comes back for a new texture
    // would otherwise be handed the old texture's lock, or keep the old texture bound.
    if (auto it = m_locks.find(handle); it != m_locks.end())
    {
        // The lock is copied out before the erase so that it stays alive for Unlock after the map
        // drops its reference.
        const boost::intrusive_ptr<CTextureLock> lock = it->second;
        m_locks.erase(it);
        lock->Unlock();
    }
    // Only the texture last drawn with needs the derived flush and a reset of the binding.
    if (m_texture.Get() != handle)
        return;
    OnTextureForgotten();
    // Reset and committed at once, so the tracked value no longer holds the forgotten handle.
    m_texture.Set(-1);
    m_texture.Commit();
}

bool CGraphicsDevice::UpdateTexture(int32_t handle)
{
    auto it = m_locks.find(handle);
    if (it == m_locks.end())
    {
        LogPrint(LOG_DEBUG, kChannel, "UpdateTexture() - texture wasn't locked");
        return false;
    }
    // As in UnlockTexture, a failed Update is only logged; true means only that the handle was
    // locked.
    if (!it->second->Update())
        LogPrint(LOG_DEBUG, kChannel, "UpdateTexture() - failed to update locked region");
    return true;
}
