#pragma once

#include "core/CSystemEventSource.h"
#include "core/Singleton.h"

#include <deque>

// A plain, unbounded queue of event copies.
class CQueueEventSource : public CSystemEventSource
{
  public:
    void Push(const SystemEvent& event);
    bool Poll(SystemEvent** event) override;

    size_t GetQueuedCount() const
    {
        return m_queue.size();
    }

  protected:
    /// Called after each Push.
    virtual void OnPushed()
    {
    }

  private:
    std::deque<SystemEvent> m_queue;
    SystemEvent m_current;
};

// The process-wide queue for events the engine makes itself: quit queries, quits, display changes.
// Registers with the event manager on first use and leaves it when destroyed.
class CCommonQueueEventSource : public CQueueEventSource,
                                public Singleton<CCommonQueueEventSource, SingletonBehavior::DoNotSelfDestroy>
{
  public:
    ~CCommonQueueEventSource() override;
    void Initialize() override;

  protected:
    void OnPushed() override;

  private:
    friend class Singleton<CCommonQueueEventSource, SingletonBehavior::DoNotSelfDestroy>;
    CCommonQueueEventSource() = default;
};
