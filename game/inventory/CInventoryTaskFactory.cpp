/*
 * Builds the game task for an inventory request through the game's factory, registers it with the
 * game task manager and stores the request in the task's callback context. Each failure logs on
 * one channel and returns null.
 */
#include "game/inventory/CInventoryTaskFactory.h"

#include "core/Log.h"
#include "game/inventory/CGameInventoryTaskFactory.h"
#include "game/inventory/InventoryTaskParams.h"
#include "tasks/CGameTask.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskCallback.h"
#include "tasks/CTaskController.h"

namespace
{
const char* const kChannel = "inventory.gametask.factory";
} // namespace

CInventoryTaskFactory* CInventoryTaskFactory::Instance()
{
    return SingletonFront<CInventoryTaskFactory, CGameInventoryTaskFactory>::Instance();
}

CGameTask* CInventoryTaskFactory::CreateGameTask(const Inventory::TaskPtr& request)
{
    CGameTask* task = CreateTask(request);
    if (!task)
    {
        LogPrint(LOG_DEBUG, kChannel, "Failed to create game task");
        return nullptr;
    }
    CGameTaskManager* manager = CGameTaskManager::Instance();
    // After AddTask succeeds, the later failures call UnregisterTask instead of delete; only a
    // task that AddTask refused is deleted here.
    if (!manager->AddTask(task))
    {
        delete task;
        LogPrint(LOG_ERROR, kChannel, "Task was not registered");
        return nullptr;
    }
    CTaskCallback* context = task->GetContext();
    if (!context)
    {
        manager->UnregisterTask(task);
        LogPrint(LOG_ERROR, kChannel, "Task callback was not set");
        return nullptr;
    }
    if (!context->SetReferenceParam(InventoryTaskParams::Task(), request))
    {
        manager->UnregisterTask(task);
        LogPrint(LOG_ERROR, kChannel, "Failed to set task params");
        return nullptr;
    }
    return task;
}
