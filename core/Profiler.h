#pragma once

#include "core/Singleton.h"
#include "core/StringEdict.h"

#include <cstdint>

class CSystemTimer;

namespace Profiler
{

// The caller's record of one timed run; begins its sample when made and ends it when destroyed.
class ProfileScope
{
  public:
    explicit ProfileScope(Name name);
    ~ProfileScope();
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

    Name name;
    int32_t slot = -1;
    int32_t parent = -1;
};

// Statistics of named, nestable timed scopes, written to the log on request. Main thread only.
class Manager : public Singleton<Manager, SingletonBehavior::SelfDestroy>
{
  public:
    static constexpr int kSlotCount = 64;

    struct Sample
    {
        Name name;
        bool running = false;
        bool free = true;
        // Accumulated in double: float sums stop growing by a millisecond after a few hours of samples.
        double best = 0;
        double worst = 0;
        double total = 0;
        double average = 0;
        double sumOfSquares = 0;
        double variance = 0;
        double nested = 0;
        uint32_t count = 0;
        uint32_t start = 0; // timer ticks
        uint32_t end = 0;   // timer ticks
        double children = 0;
    };

    /// Claims or finds the slot of the scope's name and starts timing; a name beyond the 64 held ones is
    /// not sampled (its slot stays -1).
    void BeginSample(ProfileScope& scope);
    void EndSample(ProfileScope& scope);
    /// Three debug lines on channel "profiler" per sampled name.
    void Report() const;

    /// The clock to read (not owned); null means the system environment's timer.
    void SetTimer(CSystemTimer* timer)
    {
        m_timer = timer;
    }

    const Sample& GetSample(int index) const
    {
        return m_samples[index];
    }
    bool IsEnabled() const
    {
        return m_enabled;
    }
    int32_t GetCurrent() const
    {
        return m_current;
    }
    int32_t GetDepth() const
    {
        return m_depth;
    }

  private:
    uint32_t Now() const;

    Sample m_samples[kSlotCount];
    bool m_enabled = true;
    int32_t m_current = -1;
    int32_t m_depth = 0;
    uint32_t m_outerStart = 0;
    uint32_t m_outerEnd = 0;
    CSystemTimer* m_timer = nullptr;
};

} // namespace Profiler
