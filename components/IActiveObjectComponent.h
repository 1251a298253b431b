#pragma once

#include "core/StringEdict.h"

#include <cstdint>

class IEntityComponent;
class ITransformComponent;
class IActiveObjectCallbackComponent;

// What makes an object interactive, as the controller, the behaviours and scripts see it: the interaction
// settings (priority, occluder, dynamic, enabled, cursor), the pointer state the controller writes (hot,
// focused), and the three collaborators of the object: its entity (hit body), its transform (moved by the drag
// behaviours) and its callback component (told of pointer events). A setter stores its field and does nothing
// else.
class IActiveObjectComponent
{
  public:
    virtual ~IActiveObjectComponent() = default;

    /// The object's entity; null while it has none (detached, or no entity component in its object).
    virtual IEntityComponent* GetEntity() const = 0;
    /// The object's transform (its entity component's); null while it has none.
    virtual ITransformComponent* GetTransform() const = 0;
    /// The object's callback component; null while it has none.
    virtual IActiveObjectCallbackComponent* GetCallback() const = 0;
    /// The pointer (screen pixels) came over the object: passed on to the callback component.
    virtual void OnMouseEnter(int32_t x, int32_t y) = 0;
    virtual void OnMouseLeave(int32_t x, int32_t y) = 0;
    virtual void OnFocusGain() = 0;
    virtual void OnFocusLost() = 0;

    /// A higher priority wins the hit test.
    int32_t GetPriority() const
    {
        return m_priority;
    }
    void SetPriority(int32_t priority)
    {
        m_priority = priority;
    }
    /// A press of any mouse button on an occluder counts as a click for the rush blocker.
    bool IsOccluder() const
    {
        return m_occluder;
    }
    void SetOccluder(bool occluder)
    {
        m_occluder = occluder;
    }
    /// Kept for scripts; nothing of the engine depends on it.
    bool IsDynamic() const
    {
        return m_dynamic;
    }
    void SetDynamic(bool dynamic)
    {
        m_dynamic = dynamic;
    }
    /// A disabled object is never picked by the hit test.
    bool IsEnabled() const
    {
        return m_enabled;
    }
    void SetEnabled(bool enabled)
    {
        m_enabled = enabled;
    }
    /// The cursor asked for while the object is hovered; empty for none.
    Name GetCursor() const
    {
        return m_cursor;
    }
    void SetCursor(Name cursor)
    {
        m_cursor = cursor;
    }
    /// The pointer is over the object (written by the controller).
    bool IsHot() const
    {
        return m_hot;
    }
    void SetHot(bool hot)
    {
        m_hot = hot;
    }
    /// The object has the input focus (written by the controller).
    bool IsFocused() const
    {
        return m_focused;
    }
    void SetFocused(bool focused)
    {
        m_focused = focused;
    }

  private:
    int32_t m_priority = 0;
    bool m_occluder = false;
    bool m_dynamic = false;
    bool m_enabled = true;
    bool m_hot = false;
    bool m_focused = false;
    Name m_cursor;
};
