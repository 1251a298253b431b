#pragma once

class uiManager;

// What the libraries above the interface framework bring to it: the game's panels, registered under their ids in
// their order when the interface manager is made, and the screens' controllers, made with the interface controller
// and deleted with it (before the end-game guard). The screens library fills the rows at start-up; a row left empty
// is logged when it is needed. Main thread only.
struct uiScreenHooks
{
    void (*makePanels)(uiManager& manager) = nullptr;
    void (*makeControllers)() = nullptr;
    void (*destroyControllers)() = nullptr;
};

/// The installed rows; `AccessScreenHooks() = uiScreenHooks();` empties them.
uiScreenHooks& AccessScreenHooks();
