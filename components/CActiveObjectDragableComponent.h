#pragma once

#include "components/CActiveObjectBehaviorComponent.h"

// "behavior.dragable": a press of the drag button (left by default) over the object starts a drag at once; while
// dragging, every pointer move shifts the object's local position by the pointer's pixel step, and the release of
// the drag button, leaving the object or disabling the behaviour finishes it. Reports drag started and finished.
class CActiveObjectDragableComponent : public CActiveObjectBehaviorComponent
{
  public:
    /// Pointer not over the object, over it, dragging.
    enum State : int32_t
    {
        kOutside = 0,
        kOver = 1,
        kDragging = 2
    };

    static const ComponentTypeId& StaticType();
    const ComponentTypeId& GetStaticType() const override
    {
        return StaticType();
    }

    void OnMouseEnter(int32_t x, int32_t y) override;
    void OnMouseLeave(int32_t x, int32_t y) override;
    void OnMouseMove(const SystemEvent& event) override;
    void OnMouseButton(const SystemEvent& event) override;
    void OnEnabled() override;
    void OnDisabled() override;

    int32_t GetState() const
    {
        return m_state;
    }
    int32_t GetDragButton() const
    {
        return m_dragButton;
    }
    void SetDragButton(int32_t button)
    {
        m_dragButton = button;
    }
    const Vector2<int32_t>& GetDelta() const
    {
        return m_delta;
    }
    const Vector2<int32_t>& GetLastPosition() const
    {
        return m_last;
    }

  private:
    /// Back to over (or outside without an active object), then drag finished at (x, y).
    void Finish(int32_t x, int32_t y);
    /// Outside; a drag under way is finished at (x, y).
    void Abandon(int32_t x, int32_t y);

    int32_t m_state = kOutside;
    int32_t m_dragButton = 1;
    Vector2<int32_t> m_delta{0, 0};
    Vector2<int32_t> m_last{0, 0};
};
