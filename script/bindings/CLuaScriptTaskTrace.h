#pragma once

#include "tasks/CGameTask.h"

// The traced variant of CLuaScriptTask, bound as ScriptTaskTrace: its wrapper (CLuaScriptTaskTraceWrapper)
// calls the script's Trace with the step's name ("OnEntry", "Update", "OnExit") before each forwarded step
// except IsFinished.
class CLuaScriptTaskTrace : public CGameTask
{
  public:
    /// "TraceScriptTask".
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;

    /// Does nothing.
    void Update(float dt) override;
    /// The finished flag.
    bool IsFinished() const override;
    /// Clears the finished flag.
    void OnEntry() override;
    void OnExit() override;
    /// Told the step about to run; does nothing here.
    virtual void Trace(const char* step);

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
