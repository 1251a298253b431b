#pragma once

// Binding-only header (pulls in luabind): include it from binding units.
#include "bindings/CLuaScriptTaskTrace.h"
#include "bindings/ScriptTaskLink.h"

// The engine side of a ScriptTaskTrace object: as CLuaScriptTaskWrapper, with the script's Trace(step) called
// before OnEntry, Update and OnExit (never before IsFinished). A failing Trace ends the task as any forwarded call
// does; on the way out the exit still runs. Made by the script constructor only.
class CLuaScriptTaskTraceWrapper : public CLuaScriptTaskTrace, public luabind::wrap_base
{
  public:
    CLuaScriptTaskTraceWrapper();

    /// Trace("Update"), then the script's Update(dt).
    void Update(float dt) override;
    /// The script's IsFinished() as a boolean; true once the task has ended.
    bool IsFinished() const override;
    /// Clears finished, Trace("OnEntry"), then the script's OnEntry().
    void OnEntry() override;
    /// Trace("OnExit"), then the script's OnExit().
    void OnExit() override;
    /// The script's Trace(step).
    void Trace(const char* step) override;

    /// The bound default of Trace (the others are ScriptTaskDefaults').
    static void DefaultTrace(CLuaScriptTaskTrace& self, const char* step);

  private:
    mutable ScriptTaskLink m_link; // asked from IsFinished, which may end the task
};
