/*
 * Constructs the queue variant by clearing the parallel flag, and reports its own interned type
 * name.
 */
#include "tasks/CAdvancedQueueTaskManager.h"

CAdvancedQueueTaskManager::CAdvancedQueueTaskManager()
{
    SetParallel(false);
}

const StringEdict<0>& CAdvancedQueueTaskManager::TypeName()
{
    static const StringEdict<0> s_name("AdvancedQueueTaskManager");
    return s_name;
}

const StringEdict<0>& CAdvancedQueueTaskManager::GetType() const
{
    return TypeName();
}
