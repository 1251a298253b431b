#pragma once

#include "core/CSystemEventListener.h"
#include "core/ListenerContainer.h"

#include <cstdint>
#include <deque>
#include <vector>

// Something waited for: offered every dispatched event until it matches.
class SystemEventWait
{
  public:
    virtual ~SystemEventWait() = default;
    virtual bool Match(const SystemEvent& event) = 0;
    virtual void Reset() = 0;
    virtual void Added() = 0;
    virtual void Removed() = 0;
    virtual void Fired(const SystemEvent& event) = 0;

    bool fired = false;
    bool rearm = false; ///< clear fired and reset after firing
    bool removeAfterFiring = false;
};

class CSystemEventWaitManagerListener
{
  public:
    virtual ~CSystemEventWaitManagerListener() = default;
    virtual void OnWaitFired(SystemEventWait* wait, const SystemEvent& event) = 0;
};

// A listener of order 0 that offers each event to its wait entries. Entries are added and removed
// through requests that wait while an offer is under way.
class CSystemEventWaitManager : public CSystemEventListener, public ListenerContainer<CSystemEventWaitManagerListener>
{
  public:
    CSystemEventWaitManager();
    ~CSystemEventWaitManager() override;

    void OnSystemEvent(SystemEvent& event) override;

    /// Adds an entry (not owned); applied at once unless an offer is under way. False for null.
    bool AddWait(SystemEventWait* wait);
    /// Removes an entry; applied at once unless an offer is under way. False for null.
    bool RemoveWait(SystemEventWait* wait);

    const std::vector<SystemEventWait*>& GetWaits() const
    {
        return m_entries;
    }

  private:
    struct Request
    {
        int32_t kind; // 0 add, 1 remove
        SystemEventWait* wait;
    };

    void ApplyPending();

    std::vector<SystemEventWait*> m_entries; // not owned
    std::deque<Request> m_pending;
    int32_t m_busy = 0;
};
