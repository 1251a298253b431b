#include "game/hiddenobjects/GamePlayFlowHooks.h"

#include "core/Log.h"
#include "game/flow/GameFlowHooks.h"
#include "game/hiddenobjects/CHiddenObjectSupervisor.h"
#include "game/hiddenobjects/GamePlayEntryPoints.h"
#include "game/inventory/CItemProtoStorage.h"
#include "game/profiles/GameStateHooks.h"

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

void CreateSupervisor()
{
    CHiddenObjectSupervisor::Instance();
}

void DestroySupervisor()
{
    CHiddenObjectSupervisor::Uninstall();
    CHiddenObjectSupervisor::DestroyInstance();
}

// The game profile's place among the supervisor's listeners: it lets every object be selected.
class ProfileSelectionListener : public CHiddenObjectSupervisorListener
{
  public:
    void CanSelectHiddenObject(Name, bool&) override
    {
    }
};

ProfileSelectionListener s_profileListener;

void AttachGameProfile()
{
    CHiddenObjectSupervisor::Instance()->AddListener(&s_profileListener);
}

void DetachGameProfile()
{
    // The supervisor may already be gone at the end: nothing to leave then.
    if (CHiddenObjectSupervisor* supervisor = CHiddenObjectSupervisor::InstancePointer())
        supervisor->RemoveListener(&s_profileListener);
}

void RegisterComponents()
{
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
    // The inventory deletes itself at exit: the application never asks for its end. Start fills the game state's
    // "inventory" row; the item prototypes' end (Stop) empties it.
    hooks.inventory = {&Start, nullptr};
    hooks.documents.loadItems = &LoadItems;
    Game::AccessStateHooks().hiddenObjects = {&AttachGameProfile, &DetachGameProfile};
}
} // namespace GamePlay
