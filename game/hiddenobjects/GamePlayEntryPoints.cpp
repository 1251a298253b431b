/*
 * Connects the item and hidden-object pieces to the game's start, stop and save paths: it
 * registers component types, installs and removes the item factory accessor and the supervisor,
 * and fills and empties the inventory's row of the state hooks.
 */
#include "game/hiddenobjects/GamePlayEntryPoints.h"

#include "components/ComponentRegistration.h"
#include "game/hiddenobjects/CHiddenObjectComponent.h"
#include "game/hiddenobjects/CHiddenObjectEffectPlayerComponent.h"
#include "game/hiddenobjects/CHiddenObjectSupervisor.h"
#include "game/hiddenobjects/uiHiddenObjectSupervisor.h"
#include "game/inventory/CInventory.h"
#include "game/inventory/CItemFactory.h"
#include "game/inventory/CItemProtoStorage.h"
#include "game/profiles/GameStateHooks.h"

namespace GamePlay
{

namespace
{
constexpr uint32_t kGamePageSize = 8;

/// The inventory, showing a game page when it is made here: the profile may store or restore the game state
/// before anything else has asked for it.
CInventory* GameInventory()
{
    // Checked before Instance(), which makes a missing inventory, so that the page size is set
    // only on one made here.
    const bool made = CInventory::InstancePointer() == nullptr;
    CInventory* inventory = CInventory::Instance();
    if (made)
        inventory->SetPageSize(kGamePageSize);
    return inventory;
}

void SaveInventoryPart()
{
    GameInventory()->Save();
}

void LoadInventoryPart()
{
    GameInventory()->Load();
}

void ClearInventoryPart()
{
    // Unlike save and load, clearing never makes an inventory.
    if (CInventory* inventory = CInventory::InstancePointer())
        inventory->Clear();
}
} // namespace

bool RegisterGameComponents()
{
    // Stored first so that the second registration still runs when the first one fails.
    const bool hidden = RegisterComponentType<CHiddenObjectComponent>();
    return RegisterComponentType<CHiddenObjectEffectPlayerComponent>() && hidden;
}

void Start()
{
    CItemProtoStorage::Instance();
    CItemFactory::InstallAccessor();
    GameInventory()->SetPageSize(kGamePageSize);
    Game::AccessStateHooks().inventory = {&SaveInventoryPart, &LoadInventoryPart, &ClearInventoryPart};
    CHiddenObjectSupervisor::Install();
}

void Stop()
{
    CItemFactory::UninstallAccessor();
    CHiddenObjectSupervisor::Uninstall();
    Game::StateHooks::SavedPart& row = Game::AccessStateHooks().inventory;
    // Emptied only while the row still holds these hooks, so a row set elsewhere in the meantime
    // is kept.
    if (row.save == &SaveInventoryPart)
        row = Game::StateHooks::SavedPart();
}

int OnItemLibraryLoaded(Resources::ResourceId library)
{
    return ItemLibrary::LoadItemDocuments(library);
}

bool StoreInventory()
{
    return GameInventory()->Save();
}

bool RestoreInventory()
{
    return GameInventory()->Load();
}

CLocationManagerListener* MakeHiddenObjectList()
{
    return uiHiddenObjectSupervisor::Instance();
}

void DestroyHiddenObjectList()
{
    uiHiddenObjectSupervisor::DestroyInstance();
}

} // namespace GamePlay
