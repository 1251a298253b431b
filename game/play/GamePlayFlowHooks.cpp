#include "game/play/GamePlayFlowHooks.h"

#include "game/flow/GameFlowHooks.h"
#include "game/play/CItemProtoStorage.h"
#include "game/play/GamePlayEntryPoints.h"

namespace GamePlay
{
namespace
{
void CreateItemPrototypes()
{
    CItemProtoStorage::Instance();
}

void DestroyItemPrototypes()
{
    Stop();
    CItemProtoStorage::DestroyInstance();
}

void LoadItems(const TiXmlElement* root)
{
    CItemProtoStorage::Instance()->LoadItems(root, false);
}
} // namespace

void InstallFlowHooks()
{
    Game::FlowHooks& hooks = Game::AccessFlowHooks();
    hooks.itemProtoStorage = {&CreateItemPrototypes, &DestroyItemPrototypes};
    // The inventory deletes itself at exit: the application never asks for its end.
    hooks.inventory = {&Start, nullptr};
    hooks.documents.loadItems = &LoadItems;
}
} // namespace GamePlay
