/*
 * Gives CLuaScriptTask its type name, built once in a function-local static on the first call and
 * returned by reference after that.
 */
#include "bindings/CLuaScriptTask.h"

const StringEdict<0>& CLuaScriptTask::TypeName()
{
    static const StringEdict<0> s_name("ScriptTask");
    return s_name;
}
