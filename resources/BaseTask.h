#pragma once

#include "resources/Request.h"
#include "resources/Task.h"

namespace Resources
{

// A loading task with a request to complete: flags set by Execute, the request completed with
// the success flag on the main thread.
class BaseTask : public Task
{
  public:
    int GetKind() const override
    {
        return General;
    }
    bool IsWaiting() const override
    {
        return m_waiting;
    }
    bool IsFinished() const override
    {
        return m_finished;
    }
    bool Succeeded() const override
    {
        return m_succeeded;
    }
    /// Completes the request (when there is one) with the success flag.
    void Complete() override;

    /// Set by the request step after construction, before the task is submitted.
    void SetRequest(const RequestPtr& request)
    {
        m_request = request;
    }
    const RequestPtr& GetRequest() const
    {
        return m_request;
    }

  protected:
    void Finish(bool succeeded)
    {
        m_waiting = false;
        m_finished = true;
        m_succeeded = succeeded;
    }
    void SetWaiting(bool waiting)
    {
        m_waiting = waiting;
    }

  private:
    RequestPtr m_request;
    bool m_waiting = false;
    bool m_finished = false;
    bool m_succeeded = false;
};

// Waits, on the main thread, until another resource is ready: succeeds when it is, fails when it
// is invalid (missing, deleted or failed), and asks again in a later frame otherwise.
class WaitResourceTask : public BaseTask
{
  public:
    explicit WaitResourceTask(ResourceId id) : m_id(id)
    {
    }

    int GetKind() const override
    {
        return MainThread;
    }
    void Execute(TaskSet& executor) override;

    ResourceId WaitedId() const
    {
        return m_id;
    }

  private:
    ResourceId m_id;
};

} // namespace Resources
