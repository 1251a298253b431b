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
    /// Blocks until SDL has an event, without taking it from SDL's queue; false when SDL reports an error. Returns at
    /// once when SDL's application state is not the one the source has told (the next Poll tells it).
    static bool WaitForEvent();

    /// Drops SDL's events of the kinds in `mask` (SDL_EVENTMASK bits) as they are polled, before the listeners see
    /// them, or takes them again. SDL_EventState would empty SDL's whole queue, the player's other input and focus
    /// notices with it.
    void SetKindsIgnored(uint32_t mask, bool ignored);

    /// Where the application state comes from; null restores SDL_GetAppState. A seam for tests.
    static void SetAppStateReader(uint32_t (*reader)());

  private:
    friend class Singleton<CSDLEventSource, SingletonBehavior::SelfDestroy>;
    CSDLEventSource();

    /// Hands out the first event queued by the source itself, if any.
    bool TakePending(SystemEvent** event);
    void UpdateAppState();
    /// Makes `state` the last application state, queueing an event for each bit that changed.
    void QueueAppStateChanges(uint32_t state);
    bool Translate(const SDL_Event& sdl);

    SystemEvent m_current;
    std::deque<SystemEvent> m_pending;
    uint32_t m_appState = 0;     ///< as the listeners are told it, counting the changes still in m_pending
    uint32_t m_ignoredKinds = 0; ///< SDL_EVENTMASK bits of the kinds dropped as they are polled
    bool m_reread = false;       ///< a notice named no change: the next Poll reads the state before anything else
};
