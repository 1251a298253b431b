#pragma once

#include "core/SmartBase.h"
#include "devices/CTexture.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

// Lock modes.
enum TextureLockMode : int32_t
{
    TextureLockRead = 0,      // read only
    TextureLockWrite = 1,     // write only, through a staging buffer
    TextureLockReadWrite = 2, // read and write in place
};

struct TextureLockDescription
{
    int32_t x = 0, y = 0, width = 0, height = 0;
    uint32_t format = 0;
    int32_t mode = TextureLockRead;
};

// Access to the pixels of a region of a texture; one lock object serves one texture at a time.
class CTextureLock : public SmartBase::Simple
{
  public:
    explicit CTextureLock(const TextureLockDescription& description) : m_description(description)
    {
    }
    ~CTextureLock() override = default;

    /// Binds `texture` and acquires its pixels; true at once when already bound to it.
    virtual bool Lock(CTexture* texture);
    /// Writes back and releases the pixels; false when nothing is bound.
    virtual bool Unlock();
    /// Writes back what was written so far; false when nothing is bound.
    virtual bool Update();
    /// First locked pixel; rows are GetPitch() bytes apart.
    virtual uint8_t* GetData() = 0;

    CTexture* GetTexture() const
    {
        return m_texture.get();
    }
    uint32_t GetSize() const
    {
        return m_size;
    }
    int32_t GetPitch() const
    {
        return m_pitch;
    }
    const TextureLockDescription& GetDescription() const
    {
        return m_description;
    }

  protected:
    virtual bool DoLock() = 0;
    virtual bool DoUnlock() = 0;
    virtual bool DoUpdate() = 0;

    boost::intrusive_ptr<CTexture> m_texture;
    uint32_t m_size = 0;
    int32_t m_pitch = 0;
    TextureLockDescription m_description;
};
