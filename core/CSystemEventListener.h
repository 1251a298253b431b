#pragma once

#include "core/SystemEvent.h"

#include <cstdint>

class CSystemEventListener;

// The manager's handle on a registered listener. A dispatch under way holds holders, not listeners,
// so it can tell that a listener left the chain (or died) without touching it.
struct ListenerHolder
{
    CSystemEventListener* listener = nullptr; ///< cleared when the listener is removed
    uint32_t useCount = 0;                    ///< raised while a dispatch snapshot refers to the holder
};

// Receives pumped events in ascending order; lower orders come first. A listener stops an event for
// the listeners behind it by setting its handled bit.
class CSystemEventListener
{
  public:
    /// Registers at once with the given order.
    explicit CSystemEventListener(int32_t order);
    CSystemEventListener(bool registerNow, int32_t order);
    virtual ~CSystemEventListener();

    CSystemEventListener(const CSystemEventListener&) = delete;
    CSystemEventListener& operator=(const CSystemEventListener&) = delete;

    virtual void OnSystemEvent(SystemEvent& event);

    bool Register();
    bool Unregister();

    int32_t GetOrder() const
    {
        return m_order;
    }
    bool IsRegistered() const
    {
        return m_holder != nullptr;
    }

  private:
    friend class CSystemEventManager;

    CSystemEventListener* m_prev = nullptr;
    CSystemEventListener* m_next = nullptr;
    int32_t m_order = 0;
    ListenerHolder* m_holder = nullptr;
};
