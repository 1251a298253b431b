#pragma once

#include "bindings/CLuaScriptTaskBase.h"

// A task written in script: scripts derive their classes from the script class ScriptTask, whose objects are
// CLuaScriptTaskWrapper instances forwarding every step to the script object. This engine class holds what the
// script's defaults work on: a finished flag that entry clears.
class CLuaScriptTask : public CLuaScriptTaskBase<CLuaScriptTask>
{
  public:
    /// "ScriptTask".
    static const StringEdict<0>& TypeName();
};
