/*
 * Notifies the owner, if set, when the manager is destroyed.
 */
#include "tasks/CSafetyParallelTaskManager.h"

CSafetyParallelTaskManager::CSafetyParallelTaskManager(CSafetyParallelTaskManagerOwner* owner) : m_owner(owner)
{
}

CSafetyParallelTaskManager::~CSafetyParallelTaskManager()
{
    // Cleared first, so during the callback GetOwner returns null.
    CSafetyParallelTaskManagerOwner* owner = m_owner;
    m_owner = nullptr;
    if (owner)
        owner->OnTaskManagerDestroyed(this);
}
