/*
 * Plugs the interface's functions into the game's flow hooks: cursor-type registration, creation
 * and destruction of the interface manager, hint hooks, loading of cutscene dialogs and smartphone
 * storage, and saving and loading of smartphone state.
 */
#include "game/ui/UiFlowHooks.h"

#include "game/flow/GameFlowHooks.h"
#include "game/flow/GameStateHooks.h"
#include "game/ui/GameHintHooks.h"
#include "game/ui/UiStartup.h"

namespace UI
{
void InstallFlowHooks()
{
    Game::FlowHooks& hooks = Game::AccessFlowHooks();
    hooks.registrations.cursorTypes = &RegisterCursorTypes;
    hooks.interfaceManager = {&CreateInterfaceManager, &DestroyInterfaceManager};
    InstallHintHooks();
    hooks.documents.loadCutsceneDialogs = &LoadCutsceneDialogs;
    hooks.documents.loadSmartphoneStorage = &LoadSmartphoneStorage;
    Game::AccessStateHooks().smartphone = {&SaveSmartphone, &LoadSmartphone};
}
} // namespace UI
