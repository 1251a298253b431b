#pragma once

#include "core/Transform.h"
#include "game/interface/uiInterfaceTask.h"
#include "tasks/CGameTask.h"

// Moves, scales and turns a panel's widget from one transform to another over its duration, linearly. Started
// again in the other direction half-way, it goes on from where the widget stands.
class uiInterfaceTransformTask : public CGameTask, public uiInterfaceTask
{
  public:
    static constexpr float kMinDuration = 0.05f;
    static constexpr float kMaxDuration = 10.0f;

    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;

    /// The interface task's entry; then the elapsed time where the widget's position lies between start and end.
    void OnEntry() override;
    /// The widget gets the transform at elapsed / duration (clamped to 0..1); then the elapsed time grows by dt.
    void Update(float dt) override;
    /// Once the elapsed time has passed the duration.
    bool IsFinished() const override;
    void OnExit() override;

    /// Seconds, clamped to 0.05..10.
    void SetDuration(float duration);
    float GetDuration() const
    {
        return m_duration;
    }
    float GetElapsed() const
    {
        return m_elapsed;
    }
    void SetStart(const EX::Transform& start)
    {
        m_start = start;
    }
    void SetEnd(const EX::Transform& end)
    {
        m_end = end;
    }
    const EX::Transform& GetStart() const
    {
        return m_start;
    }
    const EX::Transform& GetEnd() const
    {
        return m_end;
    }

  private:
    EX::Transform m_start;
    EX::Transform m_end;
    float m_duration = 1.0f;
    float m_elapsed = 0.0f;
};

/// A new transform task for the panel with the parameters copied in (the duration clamped) and the panel's callback
/// set; null for a null panel or one without a task callback.
uiInterfaceTransformTask* CreateInterfaceTransformTask(uiInterface* panel,
                                                       const uiInterfaceTransformTaskParams& params);
