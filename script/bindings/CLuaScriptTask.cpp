/*
 * Engine defaults behind the script class ScriptTask: entry clears the finished flag, and Update
 * and OnExit do nothing, so a script ends the task by setting finished.
 */
#include "script/bindings/CLuaScriptTask.h"

const StringEdict<0>& CLuaScriptTask::TypeName()
{
    static const StringEdict<0> s_name("ScriptTask");
    return s_name;
}

const StringEdict<0>& CLuaScriptTask::GetType() const
{
    return TypeName();
}

void CLuaScriptTask::Update(float)
{
}

bool CLuaScriptTask::IsFinished() const
{
    return m_finished;
}

void CLuaScriptTask::OnEntry()
{
    m_finished = false;
}

void CLuaScriptTask::OnExit()
{
}
