/*
 * Forwards each task step to the script object through m_link. The script's Trace is called first
 * with the step name, and the step itself is forwarded only when that Trace call reports success.
 * IsFinished skips Trace and just asks the script.
 */
#include "bindings/CLuaScriptTaskTraceWrapper.h"

namespace
{
constexpr const char* kTraceMethod = "Trace";
// The step names, as pointers: the script receives them as strings.
constexpr const char* kUpdateStep = "Update";
constexpr const char* kEntryStep = "OnEntry";
constexpr const char* kExitStep = "OnExit";
} // namespace

CLuaScriptTaskTraceWrapper::CLuaScriptTaskTraceWrapper() : m_link(*this, *this)
{
}

void CLuaScriptTaskTraceWrapper::Update(float dt)
{
    // When the Trace call returns false, the script's Update is not called for this frame.
    if (m_link.Call(kTraceMethod, kUpdateStep))
        m_link.Call(kUpdateStep, dt);
}

bool CLuaScriptTaskTraceWrapper::IsFinished() const
{
    return m_link.AskFinished();
}

void CLuaScriptTaskTraceWrapper::OnEntry()
{
    // The flag is cleared before Trace runs, so a script that sets finished in Trace or OnEntry
    // keeps that value.
    SetFinished(false);
    if (m_link.Call(kTraceMethod, kEntryStep))
        m_link.Call(kEntryStep);
}

void CLuaScriptTaskTraceWrapper::OnExit()
{
    if (m_link.CallOnExit(kTraceMethod, kExitStep))
        m_link.CallOnExit(kExitStep);
}

void CLuaScriptTaskTraceWrapper::Trace(const char* step)
{
    // A null step reaches the script as an empty string, never as a null.
    const char* text = step ? step : "";
    m_link.Call(kTraceMethod, text);
}

void CLuaScriptTaskTraceWrapper::DefaultTrace(CLuaScriptTaskTrace& self, const char* step)
{
    // The qualified call bypasses virtual dispatch, so it runs the base Trace and cannot come back
    // into this wrapper's override.
    self.CLuaScriptTaskTrace::Trace(step);
}
