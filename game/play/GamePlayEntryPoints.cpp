/*
 * Entry points through which the application drives the game/play library, each forwarding to the
 * singleton that does the work; Start creates the item prototype storage before installing the
 * item factory's accessor, and Stop uninstalls the accessor and the supervisor that Start
 * installed.
 */
#include "game/play/GamePlayEntryPoints.h"

#include "components/ComponentRegistration.h"
#include "game/play/CHiddenObjectComponent.h"
#include "game/play/CHiddenObjectEffectPlayerComponent.h"
#include "game/play/CHiddenObjectSupervisor.h"
#include "game/play/CInventory.h"
#include "game/play/CItemFactory.h"
#include "game/play/CItemProtoStorage.h"

namespace GamePlay
{

bool RegisterGameComponents()
{
    // Both registrations run even when the first fails, so one failed type does not keep the other
    // out; the result is true only when both succeeded.
    const bool hidden = RegisterComponentType<CHiddenObjectComponent>();
    return RegisterComponentType<CHiddenObjectEffectPlayerComponent>() && hidden;
}

void Start()
{
    CItemProtoStorage::Instance();
    CItemFactory::InstallAccessor();
    CInventory::Instance()->SetPageSize(8);
    CHiddenObjectSupervisor::Install();
}

void Stop()
{
    CItemFactory::UninstallAccessor();
    CHiddenObjectSupervisor::Uninstall();
}

int OnItemLibraryLoaded(Resources::ResourceId library)
{
    return ItemLibrary::LoadItemDocuments(library);
}

bool StoreInventory()
{
    return CInventory::Instance()->Save();
}

bool RestoreInventory()
{
    return CInventory::Instance()->Load();
}

} // namespace GamePlay
