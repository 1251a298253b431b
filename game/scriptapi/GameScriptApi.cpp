#include "game/scriptapi/GameScriptApi.h"

#include "game/scriptapi/SceneScriptApi.h"
#include "script/ScriptModules.h"

namespace GameScriptApi
{

void Install()
{
    ScriptModules::SetRegistration(ScriptModule::DisplayObjectClass, &RegisterDisplayObjectScriptApi);
    ScriptModules::SetRegistration(ScriptModule::SceneTable, &RegisterSceneObjectScriptApi);
}

} // namespace GameScriptApi
