#pragma once

#include "components/CActiveObjectBehaviorComponent.h"

// "behavior.clickable": reports down and up for every button pressed or released while the pointer is over the
// object, and a click when the click button (left by default) was pressed and released over it without leaving it
// in between. Leaving, enabling and disabling reset the click.
class CActiveObjectClickableComponent : public CActiveObjectBehaviorComponent
{
  public:
    /// Pointer not over the object, over it, click button pressed over it.
    enum State : int32_t
    {
        kOutside = 0,
        kOver = 1,
        kPressed = 2
    };

    static const ComponentTypeId& StaticType();
    const ComponentTypeId& GetStaticType() const override
    {
        return StaticType();
    }

    void OnMouseEnter(int32_t x, int32_t y) override;
    void OnMouseLeave(int32_t x, int32_t y) override;
    void OnMouseButton(const SystemEvent& event) override;
    void OnEnabled() override;
    void OnDisabled() override;

    int32_t GetState() const
    {
        return m_state;
    }
    int32_t GetClickButton() const
    {
        return m_clickButton;
    }
    void SetClickButton(int32_t button)
    {
        m_clickButton = button;
    }

  private:
    int32_t m_state = kOutside;
    int32_t m_clickButton = 1;
};
