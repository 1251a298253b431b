#pragma once

#include "core/CCustomEvent.h"
#include "core/Singleton.h"
#include "gui/xguiMessages.h"

// The queue of GUI messages. It registers with the system event manager's sources when created, so the main loop
// drains it with the others; a posted message reaches the listeners on a later pump, never inside the post.
// Main thread only.
class xguiEventSource : public CCustomEventSource,
                        public Singleton<xguiEventSource, SingletonBehavior::DoNotSelfDestroy>
{
  public:
    ~xguiEventSource() override = default;
    void Initialize() override;

    /// Allocates a message of class M with the header and payload and queues it on the source (created on first
    /// use); the caller does not wait for its delivery.
    template <class M>
    static void PostMessage(const xguiMessageHeader& header, const typename M::PayloadType& payload = {})
    {
        Instance()->Post(CustomEventPtr(new M(header, payload)));
    }
    /// A message to the widget `receiver`.
    template <class M> static void PostTo(int32_t receiver, const typename M::PayloadType& payload = {})
    {
        PostMessage<M>(xguiMessageHeader{0, receiver}, payload);
    }
    /// A broadcast message naming `sender`.
    template <class M> static void PostFrom(int32_t sender, const typename M::PayloadType& payload = {})
    {
        PostMessage<M>(xguiMessageHeader{sender, 0}, payload);
    }

  protected:
    void OnPosted() override;

  private:
    friend class Singleton<xguiEventSource, SingletonBehavior::DoNotSelfDestroy>;
    xguiEventSource() = default;
};
