/*
 * Locks level 0 of an SDL device texture for the generic texture-lock machinery, which drives
 * DoLock, DoUpdate and DoUnlock. DoLock clips the requested region to the level and picks one of
 * two paths. Read and read-write locks map the texture in place through LockRect. Write-only locks
 * fill a zeroed staging buffer that DoUpdate uploads with LoadFromMemory. The clipped rectangle,
 * the partial flag and the locked size are set by DoLock and reused by the later calls, so DoLock
 * must succeed first.
 */
#include "devices/CSDLDirect3D9Texture.h"

#include <algorithm>

GL::GLTexture* CSDLDirect3D9TextureLock::Level() const
{
    // Null when the held texture was not made by this device, which makes every lock step fail.
    auto* texture = dynamic_cast<CSDLDirect3D9Texture*>(m_texture.get());
    return texture ? texture->Texture() : nullptr;
}

uint8_t* CSDLDirect3D9TextureLock::GetData()
{
    // Write locks hand out the staging buffer, which stays empty, and so null, until a write
    // DoLock succeeds.
    if (m_description.mode == TextureLockWrite)
        return m_staging.empty() ? nullptr : m_staging.data();
    return m_locked.bits;
}

bool CSDLDirect3D9TextureLock::DoLock()
{
    GL::GLTexture* texture = Level();
    GL::LevelDesc level;
    if (!texture || !texture->GetLevelDesc(0, level))
        return false;
    // Only 32-bit formats are accepted, so the 4-byte stride used below holds.
    switch (level.format)
    {
    case GL::Format::A8R8G8B8:
    case GL::Format::X8R8G8B8:
    case GL::Format::A8B8G8R8:
    case GL::Format::X8B8G8R8:
        break;
    default:
        return false;
    }
    const TextureLockDescription& d = m_description;
    int32_t width = level.width, height = level.height;
    m_partial = false;
    m_clipped = {0, 0, level.width, level.height};
    // A width or height below 1 locks the whole level. For example, on a 256x128 level, x=200,
    // y=-10, w=100, h=50 gives the rectangle 200,0 to 256,50, so the lock is partial and 56x50.
    if (d.width >= 1 && d.height >= 1)
    {
        int32_t left = std::max(d.x, 0), top = std::max(d.y, 0);
        // The sum is taken in 64 bits so a large requested width cannot overflow before clamping.
        int32_t right = int32_t(std::min<int64_t>(int64_t(left) + d.width, level.width));
        int32_t bottom = int32_t(std::min<int64_t>(int64_t(top) + d.height, level.height));
        m_clipped = {left, top, right, bottom};
        // A lock is partial unless it spans the whole level from the origin. Any positive left or
        // top always makes it partial.
        m_partial = !(right == left + level.width && bottom == top + level.height);
        if (m_partial)
            width = right - left, height = bottom - top;
    }
    // A region wholly outside the texture locks nothing.
    if (width <= 0 || height <= 0)
        return false;
    m_lockedWidth = width;
    m_lockedHeight = height;
    if (d.mode == TextureLockWrite)
    {
        m_pitch = width * 4;
        m_size = uint32_t(width) * 4u * uint32_t(height);
        // The buffer is re-zeroed only when its size changes, so a same-size relock keeps the
        // earlier bytes.
        if (m_staging.size() != m_size)
            m_staging.assign(m_size, 0);
        return true;
    }
    if (!texture->LockRect(m_locked, m_partial ? &m_clipped : nullptr, d.mode == TextureLockRead))
        return false;
    // The size counts tightly packed rows, while the pitch comes from the driver and may be wider.
    m_size = uint32_t(width) * uint32_t(height) * 4u;
    m_pitch = m_locked.pitch;
    return true;
}

bool CSDLDirect3D9TextureLock::DoUpdate()
{
    GL::GLTexture* texture = Level();
    if (!texture)
        return false;
    if (m_description.mode != TextureLockWrite)
    {
        // Unlocking hands the writes to the texture; locking again keeps the lock's pixels usable until
        // the lock is released, as the registry keeps it after an update.
        if (!texture->UnlockRect())
            return false;
        return texture->LockRect(m_locked, m_partial ? &m_clipped : nullptr, m_description.mode == TextureLockRead);
    }
    // Fails for a write lock whose staging buffer was never filled by DoLock.
    if (m_staging.empty())
        return false;
    GL::LevelDesc level;
    if (!texture->GetLevelDesc(0, level))
        return false;
    // The staging pixels are in the texture's own layout.
    return texture->LoadFromMemory(m_partial ? &m_clipped : nullptr, m_staging.data(), level.format, m_pitch,
                                   {0, 0, m_lockedWidth, m_lockedHeight});
}

bool CSDLDirect3D9TextureLock::DoUnlock()
{
    // Update runs before the in-place lock is released.
    Update();
    if (m_description.mode != TextureLockWrite)
        if (GL::GLTexture* texture = Level())
            texture->UnlockRect();
    // Always reports success, even when no texture is left to unlock.
    m_locked = {};
    return true;
}
