#pragma once

#include "components/CActiveObjectBehaviorComponent.h"

// "behavior.cursorattachable": on a script's request (AttachToCursor) the object follows the pointer, moving by
// each pointer step until DetachFromCursor. It starts from the pointer's position at the request, so the object
// does not jump. Enter, leave, enabling and disabling change nothing.
class CActiveObjectCursorAttachableComponent : public CActiveObjectBehaviorComponent
{
  public:
    static const ComponentTypeId& StaticType();
    const ComponentTypeId& GetStaticType() const override
    {
        return StaticType();
    }

    void OnMouseMove(const SystemEvent& event) override;
    void OnEnabled() override;
    void OnDisabled() override;

    /// Follows the pointer from its current position (the mouse device's; (0, 0) without one); nothing when the
    /// active object has no transform to move.
    void AttachToCursor();
    /// Stops following; the last position becomes (-1, -1).
    void DetachFromCursor();
    bool IsAttachedToCursor() const
    {
        return m_attached;
    }
    const Vector2<float>& GetLastPosition() const
    {
        return m_last;
    }

  private:
    bool m_attached = false;
    Vector2<float> m_last{0.0f, 0.0f};
};
