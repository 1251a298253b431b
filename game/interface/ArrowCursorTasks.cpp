/*
 * Carries out the tasks the arrow cursor queues to switch its action. Two of them finish at once:
 * one sets an action's icons, and the other resumes the cursor's switching. A timed task scales
 * and fades one slot's icon, with subclasses fixed to show it (0 to 1) or hide it (1 to 0). Each
 * type returns a static name through both TypeName and GetType.
 */
#include "game/interface/ArrowCursorTasks.h"

#include "game/interface/uiArrowCursor.h"

#include <algorithm>

namespace ArrowCursor
{

const StringEdict<0>& CursorActionTask::TypeName()
{
    static const StringEdict<0> s_name("ArrowCursor/SetAction");
    return s_name;
}

const StringEdict<0>& CursorActionTask::GetType() const
{
    return TypeName();
}

void CursorActionTask::OnEntry()
{
    const int32_t previous = m_cursor->GetCurrentAction();
    // Asking for the current action again changes nothing.
    if (m_action == previous)
        return;
    m_cursor->SetIcons(m_action);
    // Coming from no action, the frame the new icons bring in starts invisible.
    if (previous == uiArrowCursor::ActionNone)
        if (uiArrowIconPtr frame = m_cursor->GetSlotIcon(uiArrowCursor::SlotFrame))
            frame->MakeInvisible();
    // The new action icon also starts invisible. With no action the slot is left as SetIcons put
    // it.
    if (m_action != uiArrowCursor::ActionNone)
        if (uiArrowIconPtr icon = m_cursor->GetSlotIcon(uiArrowCursor::SlotAction))
            icon->MakeInvisible();
}

void CursorActionTask::Update(float)
{
}

bool CursorActionTask::IsFinished() const
{
    // An instant task: the queue can move on right after entry.
    return true;
}

const StringEdict<0>& CursorSwitchUpdateTask::TypeName()
{
    static const StringEdict<0> s_name("ArrowCursor/SwitchUpdate");
    return s_name;
}

const StringEdict<0>& CursorSwitchUpdateTask::GetType() const
{
    return TypeName();
}

void CursorSwitchUpdateTask::OnEntry()
{
    m_cursor->ResumeSwitching();
}

void CursorSwitchUpdateTask::Update(float)
{
}

bool CursorSwitchUpdateTask::IsFinished() const
{
    return true;
}

IconShowHideTask::IconShowHideTask(uiArrowCursor* cursor, int32_t slot, float duration, float from, float to)
    : CursorTask(cursor), m_slot(slot), m_duration(duration), m_scaleFrom(from), m_scaleTo(to), m_alphaFrom(from),
      m_alphaTo(to)
{
}

void IconShowHideTask::OnEntry()
{
    m_icon = m_cursor->GetSlotIcon(m_slot);
    m_elapsed = 0.0f;
}

void IconShowHideTask::Update(float dt)
{
    if (m_finished)
        return;
    // An empty slot finishes the task without touching anything.
    if (!m_icon)
    {
        m_finished = true;
        return;
    }
    // t is taken before elapsed moves on. For a 0.2 s duration at dt 0.1, t runs 0, 0.5, 1, and
    // only the third update finishes the task. A duration of 0 gives t = 1 and finishes on the
    // first update.
    const float t = m_duration > 0.0f ? std::clamp(m_elapsed / m_duration, 0.0f, 1.0f) : 1.0f;
    if (m_duration > m_elapsed)
        m_elapsed += dt;
    else
        m_finished = true;
    const float scale = m_scaleFrom + (m_scaleTo - m_scaleFrom) * t;
    const float alpha = m_alphaFrom + t * (m_alphaTo - m_alphaFrom);
    m_icon->SetLocalScale(scale);
    // The icon's next update writes the colour to its picture.
    m_icon->GetColorController().colour.a = alpha;
}

void IconShowHideTask::OnExit()
{
    m_icon = nullptr;
}

const StringEdict<0>& IconShowTask::TypeName()
{
    static const StringEdict<0> s_name("ArrowCursor/ShowIcon");
    return s_name;
}

const StringEdict<0>& IconShowTask::GetType() const
{
    return TypeName();
}

const StringEdict<0>& IconHideTask::TypeName()
{
    static const StringEdict<0> s_name("ArrowCursor/HideIcon");
    return s_name;
}

const StringEdict<0>& IconHideTask::GetType() const
{
    return TypeName();
}

} // namespace ArrowCursor
