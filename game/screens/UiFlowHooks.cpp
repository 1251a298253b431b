/*
 * Wires this library's functions into the game's flow and state hook tables, replacing whatever
 * those rows held.
 */
#include "game/screens/UiFlowHooks.h"

#include "game/flow/GameFlowHooks.h"
#include "game/interface/CursorTypes.h"
#include "game/profiles/GameStateHooks.h"
#include "game/screens/CGameHintSystem.h"
#include "game/screens/GameHintHooks.h"
#include "game/screens/GamePanels.h"
#include "game/screens/UiStartup.h"
#include "game/screens/uiGameScreenPanels.h"

namespace UI
{
void InstallFlowHooks()
{
    InstallScreenHooks();
    // Each row is a plain assignment, so calling the installers again just writes the same
    // pointers again.
    Game::FlowHooks& hooks = Game::AccessFlowHooks();
    hooks.registrations.cursorTypes = &RegisterCursorTypes;
    hooks.interfaceManager = {&CreateInterfaceManager, &DestroyInterfaceManager};
    hooks.waitCursorName = &GetWaitCursorName;
    hooks.documents.loadCutsceneDialogs = &LoadCutsceneDialogs;
    hooks.documents.loadSmartphoneStorage = &LoadSmartphoneStorage;
    Game::AccessStateHooks().smartphone = {&SaveSmartphone, &LoadSmartphone, &ClearSmartphone};
    // Six handlers, one per failed-save notice; each returns false while no notice exists.
    Game::AccessStateHooks().saveNotice = {&TellProgressNotKept,   &TellSavedFileNotRead, &TellOptionsNotRead,
                                           &TellProgressNotOnDisk, &TellNewGameNotBegun,  &TellNewGameNotBegunUnread};
    InstallHintHooks();
}

void InstallHintHooks()
{
    using namespace GameHintRows;
    Game::StateHooks& state = Game::AccessStateHooks();
    state.hintBar = {&GetCharge, &GetChargeTime, &SetChargeTime, &SetCharge, &IsCharged};
    state.hintSystem = {&GetSkipCounter, &GetHelperSkipClicks, &ResetHintSystem};
    Game::FlowHooks& flow = Game::AccessFlowHooks();
    flow.registrations.sceneObjectHandlers = &RegisterHandlers;
    flow.hintSystem = {&CreateHintSystem, &DestroyHintSystem};
    flow.rushBlockerView = {&StartRushBlocker, &StopRushBlocker};
    flow.resetHintSystem = &ResetHintSystem;
    flow.resetSkipCounter = &ResetSkipCounter;
    flow.resetHintBarDispatcher = &ResetHintBarDispatcher;
    // Must run before the hint-bar panel is made: its constructor reads makeBar from this table
    // and falls back to a plain widget when the row is empty.
    uiHintBarLink::Install({&MakeHintBarWidget, &IsHintBarReady, &RequestHintBarHint});
}
} // namespace UI
