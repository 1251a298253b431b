#pragma once

class uiManager;

// The game's panels and screen controllers, handed to the interface framework through its screen rows.
namespace UI
{
/// Registers the game's panels with `manager` in their order (see uiManager::CreateInterfaces).
void MakeGamePanels(uiManager& manager);
/// Fills the interface framework's screen rows: the panels above, and the profile dialog's controller made and
/// deleted with the interface controller.
void InstallScreenHooks();
} // namespace UI
