#pragma once

// The inventory and the item singletons it depends on, taken down in the order the tests of every game library use.
#include "game/inventory/CInventory.h"
#include "game/inventory/CInventoryTaskFactory.h"
#include "game/inventory/CItemFactory.h"
#include "game/inventory/CItemProtoStorage.h"
#include "interactive/CInventoryListenerList.h"

namespace ItemTest
{

/// The inventory first, then its task factory and listeners, then the items and their prototypes.
inline void DestroyInventoryAndItems()
{
    CInventory::DestroyInstance();
    CInventoryTaskFactory::DestroyInstance();
    CInventoryListenerList::DestroyInstance();
    CItemFactory::UninstallAccessor();
    CItemFactory::DestroyInstance();
    CItemProtoStorage::DestroyInstance();
}

} // namespace ItemTest
