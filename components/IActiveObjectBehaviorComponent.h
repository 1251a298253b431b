#pragma once

#include "core/SystemEvent.h"

#include <cstdint>

// A way of reacting to the pointer: the controller hands an enabled behaviour the events of the object it
// belongs to (the hovered one for pointer events), and the behaviour reports what the user did through the
// object's callback component. Event operations receive the whole input event; they do nothing by default.
class IActiveObjectBehaviorComponent
{
  public:
    virtual ~IActiveObjectBehaviorComponent() = default;

    virtual void OnMouseEnter(int32_t x, int32_t y);
    virtual void OnMouseLeave(int32_t x, int32_t y);
    virtual void OnFocusGain();
    virtual void OnFocusLost();
    /// A MouseMoveInputEvent payload.
    virtual void OnMouseMove(const SystemEvent& event);
    /// A MouseButtonInputEvent payload (pressed 1 on press, 0 on release).
    virtual void OnMouseButton(const SystemEvent& event);
    virtual void OnMouseWheel(const SystemEvent& event);
    virtual void OnKey(const SystemEvent& event);
    virtual void OnChar(const SystemEvent& event);
    /// After the enabled flag became true or false; every behaviour supplies both.
    virtual void OnEnabled() = 0;
    virtual void OnDisabled() = 0;

    /// A disabled behaviour receives no events.
    bool IsEnabled() const
    {
        return m_enabled;
    }
    /// Stores a different value, then runs OnEnabled or OnDisabled; nothing for the current value.
    void SetEnabled(bool enabled);

  private:
    bool m_enabled = true;
};
