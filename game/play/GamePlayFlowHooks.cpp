/*
 * Fills the game application's flow hooks with small adapters over the game/play entry points and
 * singletons, so the application creates, loads and destroys the item prototypes, the
 * hidden-object supervisor and the inventory at its own moments.
 */
#include "game/play/GamePlayFlowHooks.h"

#include "core/Log.h"
#include "game/flow/GameFlowHooks.h"
#include "game/play/CHiddenObjectSupervisor.h"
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
    // Stop runs before the storage is destroyed, so the item factory's accessor and the supervisor
    // are uninstalled while the prototypes still exist.
    Stop();
    CItemProtoStorage::DestroyInstance();
}

void CreateSupervisor()
{
    CHiddenObjectSupervisor::Instance();
}

void DestroySupervisor()
{
    CHiddenObjectSupervisor::Uninstall();
    CHiddenObjectSupervisor::DestroyInstance();
}

void RegisterComponents()
{
    // A failure is only logged: initialisation goes on without the types that did not register.
    if (!RegisterGameComponents())
        LogPrint(LOG_ERROR, "game.play", "The game's component types could not all be registered");
}

void LoadItems(const TiXmlElement* root)
{
    CItemProtoStorage::Instance()->LoadItems(root, false);
}
} // namespace

void InstallFlowHooks()
{
    Game::FlowHooks& hooks = Game::AccessFlowHooks();
    hooks.registrations.components = &RegisterComponents;
    hooks.itemProtoStorage = {&CreateItemPrototypes, &DestroyItemPrototypes};
    hooks.hiddenObjectSupervisor = {&CreateSupervisor, &DestroySupervisor};
    // The inventory deletes itself at exit: the application never asks for its end.
    hooks.inventory = {&Start, nullptr};
    hooks.documents.loadItems = &LoadItems;
}
} // namespace GamePlay
