#include "game/play/GamePlayEntryPoints.h"

#include "game/play/CInventory.h"
#include "game/play/CItemFactory.h"
#include "game/play/CItemProtoStorage.h"

namespace GamePlay
{

void Start()
{
    CItemProtoStorage::Instance();
    CItemFactory::InstallAccessor();
    CInventory::Instance()->SetPageSize(8);
}

void Stop()
{
    CItemFactory::UninstallAccessor();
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
