/*
 * Connects the binding units to the script runtime. Each Install function passes
 * ScriptModules::SetRegistration a ScriptModule identifier and the address of the function that
 * registers that module's classes, without calling it. The value, task and hidden-object groups
 * are installed by separate functions, so each can be called on its own. InstallValueModules also
 * gives LuaSettings the function that adds value members to settings sections. InstallTaskModules
 * ends with ScriptTaskLink::HoldResetsOverTicks.
 */
#include "bindings/ScriptBindings.h"

#include "bindings/HiddenObjectCollect.h"
#include "bindings/LuaSettingsValues.h"
#include "bindings/ScriptTaskLink.h"
#include "bindings/TaskModules.h"
#include "bindings/ValueModules.h"
#include "script/ScriptModules.h"

namespace ScriptBindings
{

void InstallValueModules()
{
    ScriptModules::SetRegistration(ScriptModule::Box2Class, &ValueModules::RegisterBox2);
    ScriptModules::SetRegistration(ScriptModule::Box2iClass, &ValueModules::RegisterBox2i);
    // Vector2 and Vector2i are separate modules, both built by RegisterVectorClass with different
    // rule tables.
    ScriptModules::SetRegistration(ScriptModule::Vector2Class, &ValueModules::RegisterVector2);
    ScriptModules::SetRegistration(ScriptModule::Vector2iClass, &ValueModules::RegisterVector2i);
    ScriptModules::SetRegistration(ScriptModule::TransformClass, &ValueModules::RegisterTransform);
    ScriptModules::SetRegistration(ScriptModule::TransformNodeClass, &ValueModules::RegisterTransformNode);
    ScriptModules::SetRegistration(ScriptModule::TransformObjectClass, &ValueModules::RegisterTransformObject);
    ScriptModules::SetRegistration(ScriptModule::GuidClass, &ValueModules::RegisterGuidBinding);
    ScriptModules::SetRegistration(ScriptModule::ColorClass, &ValueModules::RegisterColorBinding);
    ScriptModules::SetRegistration(ScriptModule::ParamsClasses, &ValueModules::RegisterParamsBinding);
    ScriptModules::SetRegistration(ScriptModule::AttributeClasses, &ValueModules::RegisterAttributesModule);
    ScriptModules::SetRegistration(ScriptModule::TweenClasses, &ValueModules::RegisterTweenBinding);
    // This goes to LuaSettings rather than to ScriptModules, so it is not tied to a ScriptModule
    // identifier.
    LuaSettings::SetValueMembers(&LuaSettingsValues::AddSectionMembers);
}

void InstallTaskModules()
{
    ScriptModules::SetRegistration(ScriptModule::TaskClass, &TaskModules::RegisterTaskClass);
    ScriptModules::SetRegistration(ScriptModule::QueueTaskManagerClass, &TaskModules::RegisterQueueTaskManagerClass);
    ScriptModules::SetRegistration(ScriptModule::ParallelTaskManagerClass,
                                   &TaskModules::RegisterParallelTaskManagerClass);
    ScriptModules::SetRegistration(ScriptModule::AdvancedTaskManagerClass,
                                   &TaskModules::RegisterAdvancedTaskManagerClass);
    ScriptModules::SetRegistration(ScriptModule::ScriptTaskClasses, &TaskModules::RegisterScriptTaskClasses);
    // The only call in this function that is not a registration; what it changes lies in
    // ScriptTaskLink.
    ScriptTaskLink::HoldResetsOverTicks();
}

void InstallHiddenObjectCollect()
{
    ScriptModules::SetRegistration(ScriptModule::HiddenObjectCollect,
                                   &HiddenObjectCollect::RegisterHiddenObjectCollectScriptApi);
}

} // namespace ScriptBindings
