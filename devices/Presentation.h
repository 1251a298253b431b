#pragma once

#include "devices/TrackedValue.h"

#include <cstdint>

namespace Graphics
{

struct DisplayMode
{
    bool windowed = true;
    uint32_t width = 800;
    uint32_t height = 600;
    uint32_t bitsPerPixel = 32;

    bool operator==(const DisplayMode& o) const
    {
        return windowed == o.windowed && width == o.width && height == o.height && bitsPerPixel == o.bitsPerPixel;
    }
};

// Display mode and present interval of a device; Apply hands changed values to the hardware.
class Presentation
{
  public:
    virtual ~Presentation() = default;
    virtual void Apply() = 0;

    void SetDisplayMode(const DisplayMode& mode)
    {
        m_displayMode.Set(mode);
    }
    /// -1 synchronises presentation with the retrace; any other value presents at once.
    void SetPresentInterval(int32_t interval)
    {
        m_presentInterval.Set(interval);
    }
    const DisplayMode& GetDisplayMode() const
    {
        return m_displayMode.Get();
    }
    int32_t GetPresentInterval() const
    {
        return m_presentInterval.Get();
    }

    TrackedValue<int32_t>& PresentIntervalValue()
    {
        return m_presentInterval;
    }
    TrackedValue<DisplayMode>& DisplayModeValue()
    {
        return m_displayMode;
    }

  private:
    TrackedValue<int32_t> m_presentInterval{0};
    TrackedValue<DisplayMode> m_displayMode{DisplayMode()};
};

} // namespace Graphics
