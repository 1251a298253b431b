/*
 * Fills the task factory with creators for three manager types and four wait tasks, each keyed by
 * its class's TypeName. It then builds tasks by type and applies parameters only to tasks derived
 * from CCustomTask.
 */
#include "tasks/CTaskFactory.h"

#include "tasks/CAdvancedTaskManager.h"
#include "tasks/CParallelTaskManager.h"
#include "tasks/CQueueTaskManager.h"
#include "tasks/CRandomWaitTask.h"
#include "tasks/CWaitInputTask.h"
#include "tasks/CWaitInputTimeoutTask.h"
#include "tasks/CWaitTask.h"

namespace
{
template <class T> void Register(CTaskFactory& factory)
{
    factory.RegisterCreator(T::TypeName(), []() -> CGameTask* { return new T(); });
}
} // namespace

void CTaskFactory::Initialize()
{
    RegisterCreators();
}

void CTaskFactory::RegisterCreators()
{
    Register<CQueueTaskManager>(*this);
    Register<CParallelTaskManager>(*this);
    Register<CAdvancedTaskManager>(*this);
    Register<CWaitTask>(*this);
    Register<CWaitInputTask>(*this);
    Register<CWaitInputTimeoutTask>(*this);
    Register<CRandomWaitTask>(*this);
}

CGameTask* CTaskFactory::CreateTask(const StringEdict<0>& type, const CParams& params) const
{
    CGameTask* task = Create(type);
    // Only tasks derived from CCustomTask take parameters; a null result from Create also gives a
    // null cast, so nothing is applied.
    if (CCustomTask* custom = dynamic_cast<CCustomTask*>(task))
        custom->SetParams(params);
    return task;
}

CGameTask* CTaskFactory::CreateTask(const StringEdict<0>& type) const
{
    return Create(type);
}
