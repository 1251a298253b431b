#pragma once

#include "game/interface/uiArrowIcon.h"
#include "tasks/CGameTask.h"

#include <cstdint>

class uiArrowCursor;

// The tasks the arrow cursor queues to switch its action icon. Each holds the cursor (not owned: the cursor's queue
// holds the tasks and goes before the cursor does).
namespace ArrowCursor
{

class CursorTask : public CGameTask
{
  public:
    explicit CursorTask(uiArrowCursor* cursor) : m_cursor(cursor)
    {
    }

  protected:
    uiArrowCursor* m_cursor; // not owned
};

// Puts the icons of an action in place; a newly shown frame and action icon start invisible.
class CursorActionTask : public CursorTask
{
  public:
    CursorActionTask(uiArrowCursor* cursor, int32_t action) : CursorTask(cursor), m_action(action)
    {
    }
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;
    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override;

  private:
    int32_t m_action;
};

// Ends a switch: the cursor is idle again and starts the action asked for meanwhile.
class CursorSwitchUpdateTask : public CursorTask
{
  public:
    using CursorTask::CursorTask;
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;
    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override;
};

// Scales a slot's icon and fades its alpha from one value to another over its duration; the last update reaches
// the end values.
class IconShowHideTask : public CursorTask
{
  public:
    IconShowHideTask(uiArrowCursor* cursor, int32_t slot, float duration, float from, float to);
    /// Takes the slot's icon; elapsed 0.
    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override
    {
        return m_finished;
    }
    /// Lets the icon go.
    void OnExit() override;

  private:
    int32_t m_slot;
    uiArrowIconPtr m_icon;
    bool m_finished = false;
    float m_duration;
    float m_elapsed = 0.0f;
    float m_scaleFrom, m_scaleTo;
    float m_alphaFrom, m_alphaTo;
};

class IconShowTask : public IconShowHideTask
{
  public:
    IconShowTask(uiArrowCursor* cursor, int32_t slot, float duration)
        : IconShowHideTask(cursor, slot, duration, 0.0f, 1.0f)
    {
    }
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;
};

class IconHideTask : public IconShowHideTask
{
  public:
    IconHideTask(uiArrowCursor* cursor, int32_t slot, float duration)
        : IconShowHideTask(cursor, slot, duration, 1.0f, 0.0f)
    {
    }
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;
};

} // namespace ArrowCursor
