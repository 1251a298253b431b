#pragma once

#include "components/CActiveObjectCarryingBehaviorComponent.h"

// "behavior.pickable": a click of the pick button (left by default) over the object picks it up; the object then
// follows the pointer step by step until a click of the drop button (right by default) drops it. Leaving the
// object or disabling the behaviour while it is picked drops it too. Reports picked and dropped.
//
// Parameters: the base's, then "swap" (bool, default true), kept as data for content; nothing here reads it.
class CActiveObjectPickableComponent : public CActiveObjectCarryingBehaviorComponent
{
  public:
    enum : int32_t
    {
        kPickPressed = 2, ///< pick button pressed over the object
        kPicked = 3,      ///< the object follows the pointer
        kDropPressed = 4  ///< drop button pressed while picked
    };

    static const ComponentTypeId& StaticType();
    const ComponentTypeId& GetStaticType() const override
    {
        return StaticType();
    }

    bool SetParams(const ParamMap& params) override;
    void OnMouseButton(const SystemEvent& event) override;

    int32_t GetPickButton() const
    {
        return m_pickButton;
    }
    void SetPickButton(int32_t button)
    {
        m_pickButton = button;
    }
    int32_t GetDropButton() const
    {
        return m_dropButton;
    }
    void SetDropButton(int32_t button)
    {
        m_dropButton = button;
    }
    bool GetSwap() const
    {
        return m_swap;
    }

  protected:
    bool IsCarried() const override
    {
        return m_state == kPicked || m_state == kDropPressed;
    }
    /// Dropped.
    void ReportEnd(int32_t x, int32_t y) override;

  private:
    int32_t m_pickButton = 1;
    int32_t m_dropButton = 2;
    bool m_swap = true;
};
