/*
 * Engine defaults behind ScriptTaskTrace, the same as CLuaScriptTask's: entry clears the finished
 * flag, and Update and OnExit do nothing.
 */
#include "script/bindings/CLuaScriptTaskTrace.h"

const StringEdict<0>& CLuaScriptTaskTrace::TypeName()
{
    static const StringEdict<0> s_name("TraceScriptTask");
    return s_name;
}

const StringEdict<0>& CLuaScriptTaskTrace::GetType() const
{
    return TypeName();
}

void CLuaScriptTaskTrace::Update(float)
{
}

bool CLuaScriptTaskTrace::IsFinished() const
{
    return m_finished;
}

void CLuaScriptTaskTrace::OnEntry()
{
    m_finished = false;
}

void CLuaScriptTaskTrace::OnExit()
{
}

// Ignores the step name; a script class that overrides Trace receives it.
void CLuaScriptTaskTrace::Trace(const char*)
{
}
