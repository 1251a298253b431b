#pragma once

#include "core/Singleton.h"
#include "resources/ResourceFwd.h"

namespace Resources
{

// Runs loading tasks on two worker threads (general: files, images, documents; sound: sounds) and on
// the main thread (tasks that only poll other resources), and completes finished tasks on the main
// thread, one per frame. Creating it starts both workers; deleting it stops them and drops every
// queued task without completion.
class Loader : public Singleton<Loader>
{
  public:
    ~Loader() override;

    /// False for a null task. Asynchronous tasks reach their executor at once, the others on the next Update.
    bool Submit(const TaskPtr& task, bool async);
    /// The main-thread pass, once per frame: hands new tasks to the workers, runs one main-thread
    /// task, collects what the executors handed back and completes at most one finished task.
    void Update();
    /// True while a worker holds tasks it has not handed back yet.
    bool IsBusy() const;

  private:
    friend class Singleton<Loader>;
    Loader() = default;
    void Initialize() override;
};

} // namespace Resources
