/*
 * Runs one pending task step per call. A task neither waiting nor finished goes to the back, so
 * pending tasks take turns.
 */
#include "resources/TaskSet.h"

namespace Resources
{

void TaskSet::RunOne()
{
    if (pending.empty())
        return;
    TaskPtr task = std::move(pending.front());
    pending.pop_front();
    task->Execute(*this);
    if (task->IsWaiting())
        waiting.push_back(std::move(task));
    else if (task->IsFinished())
        finished.push_back(std::move(task));
    else
        pending.push_back(std::move(task));
}

} // namespace Resources
