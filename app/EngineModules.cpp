/*
 * Installs and removes the engine's component registrations, script modules and toolkit hooks in a
 * fixed order.
 */
#include "app/EngineModules.h"

#include "app/UserInterfaceHooks.h"
#include "bindings/ScriptBindings.h"
#include "components/ActiveObjectComponents.h"
#include "components/EntityComponents.h"
#include "components/ObjectComponents.h"
#include "components/RenderComponents.h"
#include "effects/EffectModules.h"
#include "interactive/ExtendedSceneObjects.h"

namespace EngineModules
{

bool Install()
{
    // Component types first: a type gets its manager when the component system makes its first context.
    bool installed = RegisterActiveObjectComponents();
    // Each registration is called to the left of &&, so it runs even after an earlier one has
    // failed.
    installed = RegisterEntityComponents() && installed;
    installed = RegisterRenderComponents() && installed;
    installed = RegisterObjectComponents() && installed;
    installed = RegisterEffectComponents() && installed;
    installed = RegisterExtendedSceneObjects() && installed;
    ScriptBindings::InstallValueModules();
    ScriptBindings::InstallTaskModules();
    ScriptBindings::InstallHiddenObjectCollect();
    UserInterfaceHooks::Install();
    InstallEffectSeams();
    return installed;
}

void Uninstall()
{
    // Takes out the effect seams, interface hooks and extended scene objects in the reverse of
    // their install order.
    UninstallEffectSeams();
    UserInterfaceHooks::Uninstall();
    UnregisterExtendedSceneObjects();
}

} // namespace EngineModules
