#pragma once

#include "core/Singleton.h"

#include <cstdint>

class CSystemTimer;

// Ten numbered counters of accumulated time, started and stopped around chosen operations and written to
// the log at shut-down. Main thread only.
class CPerfSystem : public Singleton<CPerfSystem, SingletonBehavior::SelfDestroy>
{
  public:
    static constexpr int kCounterCount = 10;

    enum Counter : int
    {
        DeactivateLocation = 0,
        ActivateLocation = 1,
        LoadScene = 2,
        VideoService = 3,
        DispatchEventCollect = 4,
        VideoUpdateTexture = 5,
        VideoUploadTexture = 6,
        ResourceLoader = 9
    };

    struct PerfCounter
    {
        uint32_t start = 0; // timer ticks
        double total = 0;   // ms
        uint32_t samples = 0;
    };

    /// Out-of-range indices are ignored.
    void Start(int index);
    void Stop(int index);
    void Reset();
    /// One debug line on channel "profiler.counter" per counter in use.
    void Report() const;

    /// The clock to read (not owned); null means the system environment's timer.
    void SetTimer(CSystemTimer* timer)
    {
        m_timer = timer;
    }

    const PerfCounter& Get(int index) const
    {
        return m_counters[index];
    }

  private:
    uint32_t Now() const;

    PerfCounter m_counters[kCounterCount];
    CSystemTimer* m_timer = nullptr;
};

/// Starts a counter when made and stops it when destroyed.
class CPerfScope
{
  public:
    explicit CPerfScope(int index) : m_index(index)
    {
        CPerfSystem::Instance()->Start(index);
    }
    ~CPerfScope()
    {
        CPerfSystem::Instance()->Stop(m_index);
    }
    CPerfScope(const CPerfScope&) = delete;
    CPerfScope& operator=(const CPerfScope&) = delete;

  private:
    int m_index;
};
