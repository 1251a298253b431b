#pragma once

#include "tasks/CParallelTaskManager.h"

// The owner of a safety parallel manager: it keeps a pointer to the manager and is told when the manager
// dies first, so that it never reaches a destroyed manager.
class CSafetyParallelTaskManagerOwner
{
  public:
    virtual ~CSafetyParallelTaskManagerOwner() = default;
    /// The manager is being destroyed: forget every pointer to it.
    virtual void OnTaskManagerDestroyed(CSafetyParallelTaskManager* manager) = 0;
};

// A parallel manager that knows its owner. An owner dying first clears the manager's owner with SetOwner(null).
class CSafetyParallelTaskManager : public CParallelTaskManager
{
  public:
    explicit CSafetyParallelTaskManager(CSafetyParallelTaskManagerOwner* owner = nullptr);
    /// Tells the owner first, then destroys the manager as usual.
    ~CSafetyParallelTaskManager() override;

    CSafetyParallelTaskManagerOwner* GetOwner() const
    {
        return m_owner;
    }
    void SetOwner(CSafetyParallelTaskManagerOwner* owner)
    {
        m_owner = owner;
    }

  private:
    CSafetyParallelTaskManagerOwner* m_owner; // not owned
};
