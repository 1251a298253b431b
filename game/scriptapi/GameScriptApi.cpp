#include "game/scriptapi/GameScriptApi.h"

#include "game/flow/CLocation.h"
#include "game/flow/CLocationController.h"
#include "game/scriptapi/ComponentScriptApi.h"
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
    const CLocationController* controller = CLocationController::InstancePointer();
    if (controller && controller->HasCurrentLocation())
        controller->GetCurrentLocation()->GetContext().AddSceneObject(&object);
}

} // namespace

namespace GameScriptApi
{

void Install()
{
    ScriptModules::SetRegistration(ScriptModule::DisplayObjectClass, &RegisterDisplayObjectScriptApi);
    ScriptModules::SetRegistration(ScriptModule::SceneTable, &RegisterSceneObjectScriptApi);
    ScriptModules::SetRegistration(ScriptModule::InventoryTable, &RegisterInventoryScriptApi);
    ScriptModules::SetRegistration(ScriptModule::HintTable, &RegisterHintEventScriptApi);
    ScriptModules::SetRegistration(ScriptModule::ComponentClasses, &RegisterComponentScriptApi);
    SceneScriptApi::SetAddedObjectRecorder(&RecordInCurrentLocation);
}

} // namespace GameScriptApi
