/*
 * Forwards each task step to the script object through m_link, and supplies the defaults luabind
 * calls when a script class leaves a step out or calls the base version.
 */
#include "script/bindings/CLuaScriptTaskWrapper.h"

CLuaScriptTaskWrapper::CLuaScriptTaskWrapper() : m_link(*this)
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
    // Cleared before the script's OnEntry runs, so the script may still set finished there.
    SetFinished(false);
    m_link.Call("OnEntry");
}

void CLuaScriptTaskWrapper::OnExit()
{
    m_link.CallOnExit("OnExit");
}

// The qualified calls skip the wrapper's overrides and reach the engine code instead of going back
// to the script.
void CLuaScriptTaskWrapper::DefaultUpdate(CLuaScriptTask* self, float dt)
{
    self->CLuaScriptTask::Update(dt);
}

bool CLuaScriptTaskWrapper::DefaultIsFinished(const CLuaScriptTask* self)
{
    return self->CLuaScriptTask::IsFinished();
}

void CLuaScriptTaskWrapper::DefaultOnEntry(CLuaScriptTask* self)
{
    self->CLuaScriptTask::OnEntry();
}

void CLuaScriptTaskWrapper::DefaultOnExit(CLuaScriptTask* self)
{
    self->CLuaScriptTask::OnExit();
}
