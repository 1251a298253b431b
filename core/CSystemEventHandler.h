#pragma once

#include "core/CSystemEventListener.h"
#include "core/SystemEvent.h"

#include <cstdint>
#include <functional>
#include <map>

class CSystemEventHandler;

/// A table handler: (object, first, second). System events pass (event pointer, null); custom events
/// pass (header pointer, payload pointer).
using SystemEventHandlerFunction = std::function<bool(CSystemEventHandler* object, void* first, void* second)>;
using SystemEventHandlerMap = std::map<uint32_t, SystemEventHandlerFunction>;

// Something that can be handed an event.
class CSystemEventHandlerDelegate
{
  public:
    virtual ~CSystemEventHandlerDelegate() = default;
    virtual bool HandleEvent(SystemEvent& event);
};

// Handles events through its class's table, keyed by type (system events) or category | id << 16.
class CSystemEventHandler : public virtual CSystemEventHandlerDelegate
{
  public:
    virtual const SystemEventHandlerMap& GetHandlerMap() const = 0;
    /// What the handler returned, or false when the table has no entry for the event's key.
    bool HandleEvent(SystemEvent& event) override;
};

/// The handler map of class T: created empty on first use, lives to the end of the process.
template <class T> SystemEventHandlerMap& SystemEventHandlerMapOf()
{
    static SystemEventHandlerMap map;
    return map;
}

// A handler-table object that is not a listener: whoever routes events to it calls HandleEvent.
template <class T> class CGenericSystemEventHandler : public CSystemEventHandler
{
  public:
    const SystemEventHandlerMap& GetHandlerMap() const override
    {
        return SystemEventHandlerMapOf<T>();
    }
};

// A listener whose events go through its class's handler table.
template <class T> class CGenericSystemEventListenerHandler : public CSystemEventHandler, public CSystemEventListener
{
  public:
    explicit CGenericSystemEventListenerHandler(int32_t order) : CSystemEventListener(order)
    {
    }
    CGenericSystemEventListenerHandler(bool registerNow, int32_t order) : CSystemEventListener(registerNow, order)
    {
    }

    const SystemEventHandlerMap& GetHandlerMap() const override
    {
        return SystemEventHandlerMapOf<T>();
    }
    void OnSystemEvent(SystemEvent& event) override
    {
        HandleEvent(event);
    }
};

// One static registration entry per handled key, filling T's map before the program runs:
//   static SystemEventHandlerEntry<CFoo> s_onKey(SystemEventType::Key, &CFoo::OnKey);
//   static SystemEventHandlerEntry<CFoo> s_onFound(FoundEvent::kKey, &CFoo::OnFound);
// A system-event member takes (SystemEvent*); a custom-event member takes (Header*, Payload*).
template <class T> struct SystemEventHandlerEntry
{
    SystemEventHandlerEntry(uint32_t key, bool (T::*member)(SystemEvent*))
    {
        SystemEventHandlerMapOf<T>()[key] = [member](CSystemEventHandler* object, void* first, void*) {
            return (static_cast<T*>(object)->*member)(static_cast<SystemEvent*>(first));
        };
    }

    template <class Header, class Payload> SystemEventHandlerEntry(uint32_t key, bool (T::*member)(Header*, Payload*))
    {
        SystemEventHandlerMapOf<T>()[key] = [member](CSystemEventHandler* object, void* first, void* second) {
            return (static_cast<T*>(object)->*member)(static_cast<Header*>(first), static_cast<Payload*>(second));
        };
    }
};
