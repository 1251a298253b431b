#pragma once

#include "components/CActiveObjectCarryingBehaviorComponent.h"

// "behavior.dragable": a press of the drag button (left by default) over the object starts a drag at once; while
// dragging, every pointer move shifts the object's local position by the pointer's pixel step, and the release of
// the drag button, leaving the object or disabling the behaviour finishes it. Reports drag started and finished.
class CActiveObjectDragableComponent : public CActiveObjectCarryingBehaviorComponent
{
  public:
    enum : int32_t
    {
        kDragging = 2
    };

    static const ComponentTypeId& StaticType();
    const ComponentTypeId& GetStaticType() const override
    {
        return StaticType();
    }

    void OnMouseButton(const SystemEvent& event) override;

    int32_t GetDragButton() const
    {
        return m_dragButton;
    }
    void SetDragButton(int32_t button)
    {
        m_dragButton = button;
    }

  protected:
    bool IsCarried() const override
    {
        return m_state == kDragging;
    }
    /// Drag finished.
    void ReportEnd(int32_t x, int32_t y) override;

  private:
    int32_t m_dragButton = 1;
};
