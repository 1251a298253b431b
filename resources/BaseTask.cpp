/*
 * Completes a task's request with its success flag, and polls a waited resource each run,
 * finishing only when the resource is ready or invalid.
 */
#include "resources/BaseTask.h"

#include "resources/Entity.h"
#include "resources/ResourceManager.h"

namespace Resources
{

void BaseTask::Complete()
{
    if (m_request)
        m_request->Complete(m_succeeded);
}

void WaitResourceTask::Execute(TaskSet&)
{
    const Status status = GetStatus(Find(m_id));
    if (status == Status::Invalid)
        Finish(false);
    else if (status == Status::Ready)
        Finish(true);
}

} // namespace Resources
