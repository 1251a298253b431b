#pragma once

#include "core/CSystemEventSource.h"
#include "core/ListenerContainer.h"
#include "core/Singleton.h"

#include <cstdint>
#include <deque>

union SDL_Event;

// Sees every raw SDL event the source polls, before translation.
class CSDLEventSourceListener
{
  public:
    virtual ~CSDLEventSourceListener() = default;
    virtual void OnSDLEvent(const SDL_Event* event) = 0;
};

// Turns SDL 1.2 events into system events and watches the application state for focus and
// minimise changes. Registered with the event manager by the engine application, not by itself.
class CSDLEventSource : public CSystemEventSource,
                        public Singleton<CSDLEventSource, SingletonBehavior::SelfDestroy>,
                        public ListenerContainer<CSDLEventSourceListener>
{
  public:
    ~CSDLEventSource() override;

    void Reset() override
    {
    }
    /// The next translated event, or false with null once SDL's queue is empty. Raw events of the kinds it does not
    /// translate go to the listeners and are passed over.
    bool Poll(SystemEvent** event) override;

    /// Puts a wake-up event into SDL's queue (unless a user event is queued already) so that a wait in
    /// WaitForEvent returns; the source swallows it. Does nothing while SDL's video (and events) is down.
    static void WakeWaiter();
    /// Blocks until SDL has an event, without taking it from SDL's queue; false when SDL reports an error.
    static bool WaitForEvent();

    /// Where the application state comes from; null restores SDL_GetAppState. A seam for tests.
    static void SetAppStateReader(uint32_t (*reader)());

  private:
    friend class Singleton<CSDLEventSource, SingletonBehavior::SelfDestroy>;
    CSDLEventSource();

    void UpdateAppState();
    /// Makes `state` the last application state, queueing an event for each bit that changed.
    void QueueAppStateChanges(uint32_t state);
    bool Translate(const SDL_Event& sdl);

    SystemEvent m_current;
    std::deque<SystemEvent> m_pending;
    uint32_t m_appState = 0;
    bool m_reread = false;
};
