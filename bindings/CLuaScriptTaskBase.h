#pragma once

#include "tasks/CGameTask.h"

// What the two engine classes of tasks written in script share: a finished flag that entry clears, and steps that
// do nothing else. These are the defaults a script class falls back on; the wrappers forward every step to the
// script object. `Self` gives the type name (Self::TypeName()).
template <class Self> class CLuaScriptTaskBase : public CGameTask
{
  public:
    const StringEdict<0>& GetType() const override
    {
        return Self::TypeName();
    }

    /// Does nothing: the script's Update sets finished when the work is done.
    void Update(float) override
    {
    }
    /// The finished flag.
    bool IsFinished() const override
    {
        return m_finished;
    }
    /// Clears the finished flag.
    void OnEntry() override
    {
        m_finished = false;
    }
    void OnExit() override
    {
    }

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
