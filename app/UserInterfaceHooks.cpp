/*
 * Fills the script system's user-interface hook table with xguiManager's four static operations.
 * Uninstall clears it by installing a default-constructed table.
 */
#include "app/UserInterfaceHooks.h"

#include "gui/xguiManager.h"
#include "script/ScriptHooks.h"

namespace UserInterfaceHooks
{

void Install()
{
    ScriptHooks::UserInterface hooks;
    hooks.disableInput = &xguiManager::DisableUI;
    hooks.enableInput = &xguiManager::EnableUI;
    hooks.hideRoot = &xguiManager::HideUI;
    hooks.showRoot = &xguiManager::ShowUI;
    ScriptHooks::SetUserInterface(hooks);
}

void Uninstall()
{
    ScriptHooks::SetUserInterface({});
}

} // namespace UserInterfaceHooks
