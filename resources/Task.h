#pragma once

#include "core/SmartBase.h"
#include "resources/ResourceFwd.h"

namespace Resources
{

// The main-thread side of a loading task.
class TaskDispatch
{
  public:
    virtual ~TaskDispatch() = default;
    /// The finished task's completion, on the main thread.
    virtual void Complete() = 0;
    /// Lets a waiting task see another task that has finished; on the main thread.
    virtual void OnTaskFinished(Task& finished)
    {
        (void)finished;
    }
};

// One unit of work for the resource loader. Execute runs on the executor its kind names; a task is
// never run by two threads at once, the loader's queue hand-overs order every access to its fields.
class Task : public SmartBase::Atomic, public TaskDispatch
{
  public:
    enum Kind : int
    {
        MainThread = 0,
        General = 1,
        Sound = 2
    };

    virtual int GetKind() const = 0;
    /// Waits for a child task it spawned.
    virtual bool IsWaiting() const = 0;
    virtual bool IsFinished() const = 0;
    /// Meaningful once finished.
    virtual bool Succeeded() const = 0;
    /// One run step; a spawned child goes to `executor`'s spawned queue.
    virtual void Execute(TaskSet& executor) = 0;
};

} // namespace Resources
