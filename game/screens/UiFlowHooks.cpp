#include "game/screens/UiFlowHooks.h"

#include "game/flow/GameFlowHooks.h"
#include "game/profiles/GameStateHooks.h"
#include "game/screens/GameHintHooks.h"
#include "game/screens/GamePanels.h"
#include "game/screens/UiStartup.h"

namespace UI
{
void InstallFlowHooks()
{
    InstallScreenHooks();
    Game::FlowHooks& hooks = Game::AccessFlowHooks();
    hooks.registrations.cursorTypes = &RegisterCursorTypes;
    hooks.interfaceManager = {&CreateInterfaceManager, &DestroyInterfaceManager};
    InstallHintHooks();
    hooks.documents.loadCutsceneDialogs = &LoadCutsceneDialogs;
    hooks.documents.loadSmartphoneStorage = &LoadSmartphoneStorage;
    Game::AccessStateHooks().smartphone = {&SaveSmartphone, &LoadSmartphone, &ClearSmartphone};
}
} // namespace UI
