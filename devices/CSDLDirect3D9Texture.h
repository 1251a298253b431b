#pragma once

#include "devices/CTexture.h"
#include "devices/CTextureLock.h"
#include "platform/gl/GLTexture.h"

#include <boost/intrusive_ptr.hpp>

#include <vector>

// A texture of the SDL device: the layer's texture with the size and format it was made for.
class CSDLDirect3D9Texture : public CTexture
{
  public:
    CSDLDirect3D9Texture(boost::intrusive_ptr<GL::GLTexture> texture, int32_t width, int32_t height, uint32_t format,
                         bool singleLevel)
        : m_texture(std::move(texture))
    {
        m_width = width;
        m_height = height;
        m_format = format;
        m_singleLevel = singleLevel;
        GL::LevelDesc level;
        bool known = m_texture && m_texture->GetLevelDesc(0, level);
        m_surfaceWidth = known ? level.width : width;
        m_surfaceHeight = known ? level.height : height;
    }

    GL::GLTexture* Texture() const
    {
        return m_texture.get();
    }

  private:
    boost::intrusive_ptr<GL::GLTexture> m_texture;
};

// A lock on level 0 of an SDL device texture: in place for reading (and writing), or through a
// staging buffer that is written back on update.
class CSDLDirect3D9TextureLock : public CTextureLock
{
  public:
    explicit CSDLDirect3D9TextureLock(const TextureLockDescription& description) : CTextureLock(description)
    {
    }

    uint8_t* GetData() override;
    bool IsPartial() const
    {
        return m_partial;
    }
    const GL::Rect& Clipped() const
    {
        return m_clipped;
    }
    const uint8_t* Staging() const
    {
        return m_staging.empty() ? nullptr : m_staging.data();
    }

  protected:
    bool DoLock() override;
    bool DoUnlock() override;
    bool DoUpdate() override;

  private:
    GL::GLTexture* Level() const;

    GL::LockedRect m_locked;
    GL::Rect m_clipped;
    bool m_partial = false;
    int32_t m_lockedWidth = 0, m_lockedHeight = 0;
    std::vector<uint8_t> m_staging;
};
