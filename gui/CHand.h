#pragma once

#include "core/CCustomEvent.h"
#include "core/CSystemEventHandler.h"
#include "core/CTransformObject.h"
#include "core/ListenerContainer.h"
#include "core/Singleton.h"
#include "core/SystemEvent.h"
#include "gui/xguiMessages.h"

#include <array>
#include <cstdint>

/// Told of every hand click, before the click event is posted.
class CHandListener
{
  public:
    virtual ~CHandListener() = default;
    /// `release` is the release event that completed the click.
    virtual void OnHandClick(const MouseButtonInputEvent& release) = 0;
};

/// The hand's click (category 28, id 0): the release event's record as its header, no payload.
using CHandClickEvent = CGenericCustomEventContainer<28, 0, MouseButtonInputEvent, DummyEvent, 1, 0>;

// The hand: the first listener of every system event (order -1000), which never marks one handled. Its transform
// node follows the mouse (items carried by the pointer hang on it); it knows whether the pointer is over the GUI
// (GUI messages 19 and 20); and a press and a release of one mouse button less than 100 pixels apart make a click,
// wherever the pointer is, told to the listeners and posted through the common custom-event source. Created on
// first use, destroyed at process exit. Main thread only.
class CHand : public Singleton<CHand, SingletonBehavior::SelfDestroy>,
              public CGenericSystemEventListenerHandler<CHand>,
              public ListenerContainer<CHandListener>
{
  public:
    static constexpr int32_t kListenerOrder = -1000;
    /// Press and release closer than this (pixels, strictly) make a click.
    static constexpr float kClickDistance = 100.0f;

    ~CHand() override;
    /// Clears the press records.
    void Initialize() override;

    /// The node that follows the mouse.
    const CTransformNodePtr& GetTransformNode() const
    {
        return m_transform.GetTransformNode();
    }
    CTransformObject& GetTransformObject()
    {
        return m_transform;
    }
    /// Whether the pointer is over a widget: the scene's active objects leave it alone meanwhile.
    bool IsPointerOverGui() const
    {
        return m_pointerOverGui;
    }

    /// Tells every listener, then posts the click event with a copy of the release event.
    void EmitClick(const MouseButtonInputEvent& release);

    using ListenerContainer<CHandListener>::AddListener;
    using ListenerContainer<CHandListener>::RemoveListener;

    // Handler-table members; each answers false.
    bool OnMouseMove(SystemEvent* event);
    bool OnMouseButton(SystemEvent* event);
    bool OnGuiEnter(xguiMessageHeader* header, DummyEvent* payload);
    bool OnGuiLeave(xguiMessageHeader* header, DummyEvent* payload);

  private:
    friend class Singleton<CHand, SingletonBehavior::SelfDestroy>;
    CHand();

    struct PressRecord
    {
        bool pressed = false;
        MouseButtonInputEvent press;
    };

    CTransformObject m_transform;
    std::array<PressRecord, 6> m_presses;
    bool m_pointerOverGui = false;
};
