#pragma once

#include "core/CSystemEventListener.h"
#include "core/CSystemEventPump.h"
#include "core/Singleton.h"

#include <deque>
#include <memory>
#include <vector>

class CSystemEventSource;
class CSystemEventWaitManager;

// Holds the listener chain, the event sources and the pumps; dispatches every pumped event.
// Main thread only.
class CSystemEventManager : public Singleton<CSystemEventManager, SingletonBehavior::DoNotSelfDestroy>,
                            public CSystemEventPumpListener
{
  public:
    ~CSystemEventManager() override;
    void Initialize() override;

    /// False for null; true when inserted or already in the chain. A new listener goes before equal orders.
    bool AddListener(CSystemEventListener* listener);
    /// False for null or a listener not in the chain.
    bool RemoveListener(CSystemEventListener* listener);
    /// Hands the event to the listeners in order until one sets the handled bit. May be re-entered.
    void Dispatch(SystemEvent& event);

    /// Appends the source unless present.
    void AddSource(CSystemEventSource* source);
    /// False for null; true otherwise (a source that is not present changes nothing).
    bool RemoveSource(CSystemEventSource* source);
    bool AddPump(CSystemEventPump* pump);
    bool RemovePump(CSystemEventPump* pump);
    /// One pumping pass: every source (as registered at the start of the pass) through every pump.
    void PumpAll();

    void OnEvent(CSystemEventSource* source, SystemEvent* event) override;

    CSystemEventListener* GetHead() const
    {
        return m_head;
    }
    const std::vector<CSystemEventSource*>& GetSources() const
    {
        return m_sources;
    }
    CSystemEventWaitManager* GetWaitManager() const
    {
        return m_waitManager.get();
    }

  private:
    friend class Singleton<CSystemEventManager, SingletonBehavior::DoNotSelfDestroy>;
    CSystemEventManager();

    void RetireHolder(ListenerHolder* holder);
    void DeleteRetiredHolders();

    CSystemEventListener* m_head = nullptr;
    std::vector<CSystemEventSource*> m_sources; // not owned
    std::vector<CSystemEventPump*> m_pumps;     // not owned
    std::unique_ptr<CSystemEventWaitManager> m_waitManager;

    // One snapshot per nesting level of Dispatch, kept to reuse their storage; a deque so that a nested
    // level added during a dispatch leaves the outer snapshots where they are.
    std::deque<std::vector<ListenerHolder*>> m_snapshots;
    size_t m_dispatchDepth = 0;
    std::vector<ListenerHolder*> m_retiredHolders;
};
