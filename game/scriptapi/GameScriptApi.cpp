/*
 * Connects the game's script bindings to start-up. Install stores a registration function in each
 * of the script system's module rows, and sets the recorder that hands objects scripts add to the
 * scene over to the current location. InstallFlowHooks puts three things into the flow hooks: the
 * dialog-type registration and the create/destroy pairs of the two game script system singletons.
 * Both only store function pointers, so they must run before the script system opens its state or
 * the flow calls the hooks.
 */
#include "game/scriptapi/GameScriptApi.h"

#include "game/flow/GameFlowHooks.h"
#include "game/interface/uiYesNoDialog.h"
#include "game/locations/CLocation.h"
#include "game/locations/CLocationController.h"
#include "game/screens/uiItemTransferDialog.h"
#include "game/scriptapi/CDialogFactory.h"
#include "game/scriptapi/CGameScriptSystem.h"
#include "game/scriptapi/CLuaGameScriptSystem.h"
#include "game/scriptapi/ComponentScriptApi.h"
#include "game/scriptapi/GameScriptModules.h"
#include "game/scriptapi/HintScriptApi.h"
#include "game/scriptapi/InventoryScriptApi.h"
#include "game/scriptapi/SceneScriptApi.h"
#include "script/ScriptModules.h"

namespace
{

/// The current location keeps what scripts add, so that the objects leave the scene with it; without a current
/// location (the main menu's start, tests) the object simply stays in the scene.
void RecordInCurrentLocation(CSceneObject& object)
{
    // Both checks are needed: with no controller or no current location, the object is not
    // recorded and stays only in the scene.
    const CLocationController* controller = CLocationController::InstancePointer();
    if (controller && controller->HasCurrentLocation())
        controller->GetCurrentLocation()->GetContext().AddSceneObject(&object);
}

xguiWindowWidget* CreateConfirmationDialog()
{
    return new uiYesNoDialog();
}

xguiWindowWidget* CreateItemTransferDialog()
{
    return new uiItemTransferDialog();
}

void CreateLuaGameScriptSystem()
{
    // The returned instance is unused; the call only brings the singleton into being, and the flow
    // hook pairs it with DestroyInstance.
    CLuaGameScriptSystem::Instance();
}

void CreateGameScriptSystem()
{
    CGameScriptSystem::Instance();
}

} // namespace

namespace GameScriptApi
{

void RegisterDialogTypes()
{
    CDialogFactory* dialogs = CDialogFactory::Instance();
    // Each creator makes a new window on every call, found by the name given here.
    dialogs->RegisterCreator(Name("confirmation"), &CreateConfirmationDialog);
    dialogs->RegisterCreator(Name("itemtransfer"), &CreateItemTransferDialog);
}

void Install()
{
    ScriptModules::SetRegistration(ScriptModule::DisplayObjectClass, &RegisterDisplayObjectScriptApi);
    ScriptModules::SetRegistration(ScriptModule::SceneTable, &RegisterSceneObjectScriptApi);
    ScriptModules::SetRegistration(ScriptModule::InventoryTable, &RegisterInventoryScriptApi);
    ScriptModules::SetRegistration(ScriptModule::HintTable, &RegisterHintEventScriptApi);
    ScriptModules::SetRegistration(ScriptModule::ComponentClasses, &RegisterComponentScriptApi);
    ScriptModules::SetRegistration(ScriptModule::DialogClasses, &GameScriptModules::RegisterDialogScriptApi);
    // Objects added through the scene functions pass through this recorder, so they leave the
    // scene with the location that holds them.
    SceneScriptApi::SetAddedObjectRecorder(&RecordInCurrentLocation);
}

void InstallFlowHooks()
{
    Game::FlowHooks& hooks = Game::AccessFlowHooks();
    hooks.registrations.dialogTypes = &RegisterDialogTypes;
    hooks.luaGameScriptSystem = {&CreateLuaGameScriptSystem, &CLuaGameScriptSystem::DestroyInstance};
    hooks.gameScriptSystem = {&CreateGameScriptSystem, &CGameScriptSystem::DestroyInstance};
}

} // namespace GameScriptApi
