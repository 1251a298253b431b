#pragma once

#include "components/Fwd.h"
#include "core/Singleton.h"

#include <utility>
#include <vector>

// Takes found objects' aggregates out of the scene a hold time after the find ("collect-hold-time" of the
// hidden-object supervisor), whatever their effects do: a "destructor" joins each aggregate when its time is up.
// Made by the list view's Initialize and deleted by its destructor. Main thread only.
class DelayedDeleteManager : public Singleton<DelayedDeleteManager, SingletonBehavior::DoNotSelfDestroy>
{
  public:
    ~DelayedDeleteManager() override;
    /// Reads the hold time.
    void Initialize() override;

    /// Queues the aggregate (null is ignored).
    void Add(const CComponentPtr& aggregate);
    /// Counts every queued aggregate down by `dt`; those whose time is up get their destructor.
    void Update(float dt);

    float GetDelay() const
    {
        return m_delay;
    }
    size_t GetQueuedCount() const
    {
        return m_queue.size();
    }

  private:
    friend class Singleton<DelayedDeleteManager, SingletonBehavior::DoNotSelfDestroy>;
    DelayedDeleteManager() = default;

    std::vector<std::pair<CComponentPtr, float>> m_queue;
    float m_delay = 1.0f;
};
