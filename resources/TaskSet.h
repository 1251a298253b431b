#pragma once

#include "resources/ResourceFwd.h"
#include "resources/Task.h"

#include <list>

namespace Resources
{

/// First-in first-out task references; lists so that whole queues move in constant time.
using TaskQueue = std::list<TaskPtr>;

/// Appends all of `from` to `to`, leaving `from` empty.
inline void MoveAll(TaskQueue& from, TaskQueue& to)
{
    to.splice(to.end(), from);
}

// The queues of one executor: the main thread's or a worker's.
class TaskSet
{
  public:
    /// Runs the first pending task once and files it: waiting, finished, or back to the end of pending.
    void RunOne();

    TaskQueue pending;
    TaskQueue spawned;
    TaskQueue waiting;
    TaskQueue finished;
};

} // namespace Resources
