#pragma once

#include "core/Singleton.h"
#include "game/inventory/CInventoryTaskFactory.h"

// The game's inventory task factory: an add, a remove or an amend request carried out in place gets its animated
// task, built from the inventory as it is; other requests, immediate ones and those that cannot be carried out
// get none. The fade time is the float "fade-time" of the settings section "effect/inventory" (1 second when it
// is not given), read at every build.
class CGameInventoryTaskFactory : public SingletonBack<CInventoryTaskFactory>
{
  public:
    CGameTask* CreateTask(const Inventory::TaskPtr& request) override;

    /// The fade time the settings give now.
    static float GetFadeTime();
};
