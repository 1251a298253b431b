#pragma once

#include "core/CSystemTimer.h"

#include <cstdint>

namespace TestSupport
{

// A clock the test moves by hand; Sleep advances it instead of blocking.
class FakeTimer : public CSystemTimer
{
  public:
    float GetResolution() const override
    {
        return 0.001f;
    }
    uint32_t GetTicks() const override
    {
        return m_ticks;
    }
    void Sleep(uint32_t milliseconds) override
    {
        m_ticks += milliseconds;
    }

    void Set(uint32_t ticks)
    {
        m_ticks = ticks;
    }
    void Advance(uint32_t milliseconds)
    {
        m_ticks += milliseconds;
    }

  private:
    uint32_t m_ticks = 0;
};

} // namespace TestSupport
