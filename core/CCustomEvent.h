#pragma once

#include "core/CSystemEventSource.h"
#include "core/Singleton.h"
#include "core/SmartBase.h"
#include "core/SystemEvent.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <deque>

// A game-defined event: one class per (category, id), carrying a typed header and payload. It reaches
// listeners as a SystemEvent whose type is the category, w0 the id, w1 and w2 the header and payload
// addresses.
class CCustomEventContainer : public SmartBase::Simple
{
  public:
    CCustomEventContainer() = default;
    ~CCustomEventContainer() override
    {
        m_event = SystemEvent();
    }

    virtual int32_t GetCategory() const = 0;
    virtual int32_t GetId() const = 0;
    virtual void* GetHeader() = 0;
    virtual void* GetPayload() = 0;

    /// Fills the embedded event from the container (flags 0) and returns it.
    SystemEvent* PrepareEvent();
    SystemEvent& GetEvent()
    {
        return m_event;
    }

  private:
    SystemEvent m_event;
};

using CustomEventPtr = boost::intrusive_ptr<CCustomEventContainer>;

/// Empty header or payload type of classes that carry none.
struct DummyEvent
{
};
using Dummy = DummyEvent;

template <int32_t Category, int32_t Id, class Header = DummyEvent, class Payload = DummyEvent, int HasHeader = 1,
          int HasPayload = 1>
class CGenericCustomEventContainer : public CCustomEventContainer
{
    static_assert(Category >= SystemEventType::FirstCustom, "categories 1 to 16 are system event types");

  public:
    static constexpr int32_t kCategory = Category;
    static constexpr int32_t kId = Id;
    static constexpr uint32_t kKey = CustomEventKey(Category, Id);
    using HeaderType = Header;
    using PayloadType = Payload;

    CGenericCustomEventContainer() = default;
    explicit CGenericCustomEventContainer(const Header& header) : m_header(header)
    {
    }
    CGenericCustomEventContainer(const Header& header, const Payload& payload) : m_header(header), m_payload(payload)
    {
    }

    int32_t GetCategory() const override
    {
        return Category;
    }
    int32_t GetId() const override
    {
        return Id;
    }
    void* GetHeader() override
    {
        return HasHeader ? static_cast<void*>(&m_header) : nullptr;
    }
    void* GetPayload() override
    {
        return HasPayload ? static_cast<void*>(&m_payload) : nullptr;
    }

    Header& HeaderValue()
    {
        return m_header;
    }
    Payload& PayloadValue()
    {
        return m_payload;
    }

  private:
    Header m_header{};
    Payload m_payload{};
};

// A queue of posted custom events. A posted event is dispatched when the source is next drained, never
// inside Post. Main thread only.
class CCustomEventSource : public CSystemEventSource
{
  public:
    CCustomEventSource() = default;
    ~CCustomEventSource() override;

    /// Queues the event; false for null. The queue keeps the container alive.
    bool Post(const CustomEventPtr& event);

    void Reset() override;
    bool Poll(SystemEvent** event) override;

    size_t GetQueuedCount() const
    {
        return m_queue.size();
    }

  protected:
    /// Called after each successful Post.
    virtual void OnPosted()
    {
    }

  private:
    CustomEventPtr m_current;
    std::deque<CustomEventPtr> m_queue;
};

// The process-wide custom-event source for everything but GUI messages; registers with the event
// manager on first use.
class CCommonCustomEventSource : public CCustomEventSource,
                                 public Singleton<CCommonCustomEventSource, SingletonBehavior::DoNotSelfDestroy>
{
  public:
    ~CCommonCustomEventSource() override = default;
    void Initialize() override;

  protected:
    void OnPosted() override;

  private:
    friend class Singleton<CCommonCustomEventSource, SingletonBehavior::DoNotSelfDestroy>;
    CCommonCustomEventSource() = default;
};
