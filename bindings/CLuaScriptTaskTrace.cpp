/*
 * Supplies the traced task's type name from a function-local static made on the first call, and a
 * Trace that ignores the step it is told.
 */
#include "bindings/CLuaScriptTaskTrace.h"

const StringEdict<0>& CLuaScriptTaskTrace::TypeName()
{
    static const StringEdict<0> s_name("TraceScriptTask");
    return s_name;
}

void CLuaScriptTaskTrace::Trace(const char*)
{
}
