#pragma once

// Binding-only header (pulls in luabind): include it from binding units.
#include "bindings/CLuaScriptTask.h"
#include "bindings/ScriptTaskLink.h"

// The engine side of a ScriptTask object (and of every script class derived from ScriptTask): each step is
// forwarded to the script method of the same name, looked up on the object at every call, so that the object's or
// its class's function wins over the bound default. A failing call ends only this task (see ScriptTaskLink).
// Made by the script constructor only.
class CLuaScriptTaskWrapper : public CLuaScriptTask, public luabind::wrap_base
{
  public:
    CLuaScriptTaskWrapper();

    /// The script's Update(dt).
    void Update(float dt) override;
    /// The script's IsFinished() as a boolean; true once the task has ended.
    bool IsFinished() const override;
    /// Clears finished, then the script's OnEntry().
    void OnEntry() override;
    /// The script's OnExit().
    void OnExit() override;

  private:
    mutable ScriptTaskLink m_link; // asked from IsFinished, which may end the task
};
