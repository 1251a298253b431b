/*
 * Renames the task from a "name" parameter of the name kind.
 */
#include "tasks/CCustomTask.h"

#include "core/CParams.h"

void CCustomTask::SetParams(const CParams& params)
{
    StringEdict<0> name;
    if (GetTypedParam(params.ToMap(), "name", name))
        SetName(name);
}
