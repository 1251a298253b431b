#pragma once

#include "core/Singleton.h"
#include "game/inventory/InventoryTask.h"

class CGameTask;
class CGameInventoryTaskFactory;

// Makes the animated ("in place") game tasks of the inventory's requests and starts them in the game task
// manager. The game's implementation is CGameInventoryTaskFactory, made on first use. Main thread only.
class CInventoryTaskFactory : public SingletonFront<CInventoryTaskFactory, CGameInventoryTaskFactory>
{
  public:
    /// The game's factory, created on first use.
    static CInventoryTaskFactory* Instance();

    virtual ~CInventoryTaskFactory() = default;
    /// A new game task for the request (owned by the caller), or null.
    virtual CGameTask* CreateTask(const Inventory::TaskPtr& request) = 0;

    /// A task for the request, running in the game task manager with the request in its context under
    /// "inventory/task"; null, with a line on "inventory.gametask.factory", when it cannot be made or started.
    CGameTask* CreateGameTask(const Inventory::TaskPtr& request);

  protected:
    CInventoryTaskFactory() = default;
};
