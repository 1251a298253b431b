#pragma once

#include "tasks/CGameTask.h"

// A task written in script: scripts derive their classes from the script class ScriptTask, whose objects are
// CLuaScriptTaskWrapper instances forwarding every step to the script object. This engine class holds what the
// script's defaults work on: a finished flag that entry clears.
class CLuaScriptTask : public CGameTask
{
  public:
    /// "ScriptTask".
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;

    /// Does nothing: the script's Update sets finished when the work is done.
    void Update(float dt) override;
    /// The finished flag.
    bool IsFinished() const override;
    /// Clears the finished flag.
    void OnEntry() override;
    void OnExit() override;

    bool GetFinished() const
    {
        return m_finished;
    }
    void SetFinished(bool finished)
    {
        m_finished = finished;
    }

  private:
    bool m_finished = false;
};
