#pragma once

#include <cstdint>
#include <vector>

namespace VideoKit
{

/// How frames lay out their 4-byte pixels.
enum class OutputMode : int32_t
{
    RGBA = 2, ///< red, green, blue, alpha 255
    BGRA = 5  ///< blue, green, red, alpha 255
};

// One decoded picture of a clip: rows of 4-byte pixels, the clip's stride apart, and the time it is due.
class Frame
{
  public:
    uint8_t* GetBuffer()
    {
        return m_pixels.data();
    }
    const uint8_t* GetBuffer() const
    {
        return m_pixels.data();
    }
    /// Presentation time in seconds from the clip's start.
    double GetTime() const
    {
        return m_time;
    }
    /// Number of the frame in the clip, from 0.
    int64_t GetIndex() const
    {
        return m_index;
    }

  private:
    friend class Clip;

    std::vector<uint8_t> m_pixels;
    double m_time = 0.0;
    int64_t m_index = 0;
};

} // namespace VideoKit
