#pragma once

// The script functions DisableUI, EnableUI, HideUI and ShowUI reach the widget toolkit through the script system's
// hook table; the program fills it at start-up, before the game application opens the script state.
namespace UserInterfaceHooks
{
/// Points the hook table at xguiManager's four operations.
void Install();
/// Empties the hook table (the script functions then do nothing).
void Uninstall();
} // namespace UserInterfaceHooks
