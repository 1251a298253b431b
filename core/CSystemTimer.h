#pragma once

#include <cstdint>

// The program's clock. Times are measured as an integer count of milliseconds; callers that need a duration
// subtract two counts (unsigned, so a wrapped count still gives the right difference) before converting, as
// float milliseconds lose whole milliseconds after about 4.6 hours.
class CSystemTimer
{
  public:
    virtual ~CSystemTimer() = default;

    /// Resolution in seconds.
    virtual float GetResolution() const = 0;
    /// Milliseconds since the clock started; safe from any thread.
    virtual uint32_t GetTicks() const = 0;
    /// Blocks the calling thread.
    virtual void Sleep(uint32_t milliseconds) = 0;

    /// Current time in seconds; safe from any thread.
    float GetSeconds() const
    {
        return static_cast<float>(GetTicks()) * 0.001f;
    }
    /// Current time in milliseconds; safe from any thread.
    float GetMilliseconds() const
    {
        return static_cast<float>(GetTicks());
    }
};

// Stands in when no real clock can be started: every reading is 0 and sleeping returns at once.
class CDummySystemTimer : public CSystemTimer
{
  public:
    float GetResolution() const override
    {
        return 0.0f;
    }
    uint32_t GetTicks() const override
    {
        return 0;
    }
    void Sleep(uint32_t) override
    {
    }
};
