/*
 * Wraps the device-specific lock hooks so that a lock is bound to at most one texture at a time.
 */
#include "devices/CTextureLock.h"

bool CTextureLock::Lock(CTexture* texture)
{
    if (texture && texture == m_texture.get())
        return true;
    // Any earlier binding is released first; a null texture just unbinds and fails.
    Unlock();
    m_texture = texture;
    if (!m_texture)
        return false;
    return DoLock();
}

bool CTextureLock::Unlock()
{
    if (!m_texture)
        return false;
    DoUnlock();
    m_texture = nullptr;
    m_size = 0;
    m_pitch = 0;
    return true;
}

bool CTextureLock::Update()
{
    if (!m_texture)
        return false;
    return DoUpdate();
}
