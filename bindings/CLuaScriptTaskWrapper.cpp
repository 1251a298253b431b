/*
 * Passes each step to the script method of the same name through m_link. OnEntry clears the
 * finished flag before the script's OnEntry runs, so a value the script sets there survives.
 */
#include "bindings/CLuaScriptTaskWrapper.h"

CLuaScriptTaskWrapper::CLuaScriptTaskWrapper() : m_link(*this, *this)
{
}

void CLuaScriptTaskWrapper::Update(float dt)
{
    m_link.Call("Update", dt);
}

bool CLuaScriptTaskWrapper::IsFinished() const
{
    return m_link.AskFinished();
}

void CLuaScriptTaskWrapper::OnEntry()
{
    SetFinished(false);
    m_link.Call("OnEntry");
}

void CLuaScriptTaskWrapper::OnExit()
{
    m_link.CallOnExit("OnExit");
}
