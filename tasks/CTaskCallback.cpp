/*
 * Base defaults: no scene object and no task until overridden.
 */
#include "tasks/CTaskCallback.h"

CSceneObject* CTaskCallback::GetSceneObject() const
{
    return nullptr;
}

CGameTask* CTaskCallback::GetTask() const
{
    return nullptr;
}
