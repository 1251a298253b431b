#pragma once

#include "bindings/CLuaScriptTaskBase.h"

// The traced variant of CLuaScriptTask, bound as ScriptTaskTrace: its wrapper (CLuaScriptTaskTraceWrapper)
// calls the script's Trace with the step's name ("OnEntry", "Update", "OnExit") before each forwarded step
// except IsFinished.
class CLuaScriptTaskTrace : public CLuaScriptTaskBase<CLuaScriptTaskTrace>
{
  public:
    /// "TraceScriptTask".
    static const StringEdict<0>& TypeName();

    /// Told the step about to run; does nothing here.
    virtual void Trace(const char* step);
};
