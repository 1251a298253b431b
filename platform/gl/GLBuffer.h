#pragma once

#include "platform/gl/GLCounted.h"

#include <cstdint>
#include <vector>

namespace GL
{

// A vertex or index buffer. It lives in memory: draws read it from there, so nothing is lost when
// the GL context goes away with a video-mode change.
class GLBuffer : public Counted
{
  public:
    explicit GLBuffer(uint32_t size) : m_data(size, 0)
    {
    }

    uint32_t Size() const
    {
        return uint32_t(m_data.size());
    }
    /// Locks `size` bytes from `offset` (the whole buffer when both are 0); one lock at a time.
    bool Lock(uint32_t offset, uint32_t size, void** out)
    {
        if (m_locked || offset > m_data.size() || (size != 0 && size > m_data.size() - offset))
            return false;
        m_locked = true;
        *out = m_data.data() + offset;
        return true;
    }
    bool Unlock()
    {
        if (!m_locked)
            return false;
        m_locked = false;
        return true;
    }
    bool IsLocked() const
    {
        return m_locked;
    }
    const uint8_t* Data() const
    {
        return m_data.data();
    }

  private:
    std::vector<uint8_t> m_data;
    bool m_locked = false;
};

} // namespace GL
