#pragma once

#include "components/CActiveObjectBehaviorComponent.h"

// What the drag and pick behaviours share: a state that starts outside (0) and becomes over (1) when the pointer
// enters; while the object is carried (a state of the behaviour's own), it follows every pointer move by the
// pointer's pixel step. Leaving the object or disabling the behaviour while it is carried ends the carrying: at
// the pointer, or at the last position followed; enabling starts outside again.
class CActiveObjectCarryingBehaviorComponent : public CActiveObjectBehaviorComponent
{
  public:
    enum : int32_t
    {
        kOutside = 0,
        kOver = 1
    };

    void OnMouseEnter(int32_t x, int32_t y) override;
    void OnMouseLeave(int32_t x, int32_t y) override;
    void OnMouseMove(const SystemEvent& event) override;
    void OnEnabled() override;
    void OnDisabled() override;

    int32_t GetState() const
    {
        return m_state;
    }
    const Vector2<int32_t>& GetDelta() const
    {
        return m_delta;
    }
    const Vector2<int32_t>& GetLastPosition() const
    {
        return m_last;
    }

  protected:
    CActiveObjectCarryingBehaviorComponent() = default;

    /// Whether the state is one in which the object follows the pointer.
    virtual bool IsCarried() const = 0;
    /// Reports the end of the carrying at (x, y).
    virtual void ReportEnd(int32_t x, int32_t y) = 0;

    /// The carrying starts at (x, y) in `state`: no step yet.
    void StartCarrying(int32_t state, int32_t x, int32_t y);
    /// Back to over (or outside without an active object), then the end reported at (x, y).
    void Finish(int32_t x, int32_t y);

    int32_t m_state = kOutside;

  private:
    /// Outside; carrying under way ends at (x, y).
    void Abandon(int32_t x, int32_t y);

    Vector2<int32_t> m_delta{0, 0};
    Vector2<int32_t> m_last{0, 0};
};
