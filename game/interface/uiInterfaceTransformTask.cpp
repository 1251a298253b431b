/*
 * Moves a panel's widget from a start transform to an end transform as a game task. OnEntry enters
 * the interface task and seeds the elapsed time. Each Update writes the interpolated transform and
 * then advances the clock, and IsFinished ends the task once the clock passes the duration. OnExit
 * sets the exit state and unlocks.
 */
#include "game/interface/uiInterfaceTransformTask.h"

#include "game/interface/uiInterfaceTaskCallback.h"

#include <algorithm>
#include <cmath>

const StringEdict<0>& uiInterfaceTransformTask::TypeName()
{
    static const StringEdict<0> s_name("InterfaceTransformTask");
    return s_name;
}

const StringEdict<0>& uiInterfaceTransformTask::GetType() const
{
    return TypeName();
}

void uiInterfaceTransformTask::SetDuration(float duration)
{
    // Also a value that is not a number ends within the range.
    m_duration = std::isnan(duration) ? kMinDuration : std::clamp(duration, kMinDuration, kMaxDuration);
}

void uiInterfaceTransformTask::OnEntry()
{
    EnterInterfaceTask();
    m_elapsed = 0.0f;
    uiInterfaceTransformController* controller = GetTransformController();
    if (!controller)
        return;
    const Vector2<float> current = controller->GetTransform().GetPosition();
    const Vector2<float> span = m_end.GetPosition() - m_start.GetPosition();
    const float d2 = span.x * span.x + span.y * span.y;
    // Written as a negation so that a NaN length also returns; when start and end share a
    // position, elapsed stays 0.
    if (!(d2 > 0.0f))
        return;
    const Vector2<float> done = current - m_start.GetPosition();
    // The fraction comes from the distance to the start, not a projection onto the path: start
    // (0,0), end (100,0) and the widget at (25,0) give f = 0.25, so with a duration of 2 elapsed
    // starts at 0.5.
    const float f = std::sqrt((done.x * done.x + done.y * done.y) / d2);
    m_elapsed = f > 1.0f ? m_duration : m_duration * f;
}

void uiInterfaceTransformTask::Update(float dt)
{
    if (uiInterfaceTransformController* controller = GetTransformController())
    {
        // The transform uses elapsed before dt is added, so the first Update after OnEntry shows
        // the seeded point. The clamp holds an overrun elapsed at the end transform.
        const float t = std::clamp(m_elapsed / m_duration, 0.0f, 1.0f);
        EX::Transform transform;
        LerpTransform(m_start, m_end, t, transform);
        controller->SetTransform(transform);
    }
    m_elapsed += dt;
}

bool uiInterfaceTransformTask::IsFinished() const
{
    // Strict: when elapsed equals the duration, one more Update runs and writes the end transform
    // (t = 1).
    return m_duration < m_elapsed;
}

void uiInterfaceTransformTask::OnExit()
{
    ExitInterfaceTask();
}

uiInterfaceTransformTask* CreateInterfaceTransformTask(uiInterface* panel, const uiInterfaceTransformTaskParams& params)
{
    uiInterfaceTaskCallback* callback = panel ? panel->GetTaskCallback() : nullptr;
    if (!callback)
        return nullptr;
    auto* task = new uiInterfaceTransformTask();
    task->SetParams(params.controllerKey, params.lockInterface, params.entryState, params.exitState);
    task->SetStart(params.start);
    task->SetEnd(params.end);
    task->SetDuration(params.duration);
    task->SetTaskCallback(callback);
    return task;
}
