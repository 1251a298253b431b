#pragma once

#include "core/SmartBase.h"

#include <cstdint>

struct TextureDescription
{
    int32_t width = 0, height = 0;
    uint32_t format = 0; // engine pixel format
    bool singleLevel = true;
};

// A texture made by the graphics device; held by texture resources (which may live on loader threads).
class CTexture : public SmartBase::Atomic
{
  public:
    ~CTexture() override = default;
    virtual bool ReservedCheckA()
    {
        return true;
    }
    virtual bool ReservedCheckB()
    {
        return true;
    }

    int32_t GetWidth() const
    {
        return m_width;
    }
    int32_t GetHeight() const
    {
        return m_height;
    }
    uint32_t GetFormat() const
    {
        return m_format;
    }
    bool IsSingleLevel() const
    {
        return m_singleLevel;
    }
    /// Size of level 0 as the device made it.
    int32_t GetSurfaceWidth() const
    {
        return m_surfaceWidth;
    }
    int32_t GetSurfaceHeight() const
    {
        return m_surfaceHeight;
    }
    /// The resource holding the texture; -1 for none.
    int32_t GetOwner() const
    {
        return m_owner;
    }
    void SetOwner(int32_t owner)
    {
        m_owner = owner;
    }

  protected:
    int32_t m_width = 0, m_height = 0;
    uint32_t m_format = 0;
    bool m_singleLevel = true;
    int32_t m_surfaceWidth = 0, m_surfaceHeight = 0;
    int32_t m_owner = -1;
};

// Render targets cannot be made in this system; the type exists for the device interface.
class CRenderTarget : public SmartBase::Simple
{
  public:
    ~CRenderTarget() override = default;
    int32_t GetOwner() const
    {
        return m_owner;
    }
    void SetOwner(int32_t owner)
    {
        m_owner = owner;
    }

  private:
    int32_t m_owner = -1;
};

struct RenderTargetDescription
{
    int32_t width = 0, height = 0;
    bool depthBuffer = false;
};
