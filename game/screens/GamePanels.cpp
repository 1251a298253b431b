/*
 * Hands the game's panels and controllers to the interface framework. InstallScreenHooks writes
 * three function pointers into the shared screen-hook table: one registers each game panel with a
 * uiManager under its interface id, one makes the profile controller and the save-failure notice,
 * and one deletes them.
 */
#include "game/screens/GamePanels.h"

#include "game/dialogues/uiCutsceneDialog.h"
#include "game/dialogues/uiSmartphone.h"
#include "game/dialogues/uiSmartphoneTasksImages.h"
#include "game/interface/uiManager.h"
#include "game/interface/uiScreenHooks.h"
#include "game/screens/uiGameScreenPanels.h"
#include "game/screens/uiInventory.h"
#include "game/screens/uiMainMenuLogos.h"
#include "game/screens/uiProfileController.h"
#include "game/screens/uiSaveNotice.h"

namespace UI
{
namespace
{
// The profile controller, and the notice that a save failed.
void MakeControllers()
{
    // Instance is called only when there is no instance, so a repeated call leaves the existing
    // controllers in place.
    if (!uiProfileController::InstancePointer())
        uiProfileController::Instance();
    if (!uiSaveNotice::InstancePointer())
        uiSaveNotice::Instance();
}

void DestroyControllers()
{
    // The two controllers are deleted in the reverse of the order they were made in.
    uiSaveNotice::DestroyInstance();
    uiProfileController::DestroyInstance();
}
} // namespace

void MakeGamePanels(uiManager& manager)
{
    using namespace InterfaceIds;
    // The panels are registered in exactly this order, each as a new object under its id from
    // InterfaceIds.
    manager.RegisterInterface(Name(kInventory), new uiInventory());
    manager.RegisterInterface(Name(kHiddenObjectsPanel), new uiHiddenObjectsPanel());
    manager.RegisterInterface(Name(kMenuPanelHintbar), new uiMenuPanelHintbar());
    manager.RegisterInterface(Name(kMenuButton), new uiMenuButton());
    manager.RegisterInterface(Name(kMinigamePanel), new uiMinigame());
    manager.RegisterInterface(Name(kScrim), new uiScrim());
    manager.RegisterInterface(Name(kCutsceneDialog), new uiCutsceneDialog());
    manager.RegisterInterface(Name(kSmartphoneButton), new uiSmartphoneButton());
    manager.RegisterInterface(Name(kSmartphone), new uiSmartphone());
    manager.RegisterInterface(Name(kSmartphoneTaskImages), new uiSmartphoneTasksImages());
    manager.RegisterInterface(Name(kMainMenuLogos), new uiMainMenuLogos());
}

void InstallScreenHooks()
{
    // The brace list sets all three hooks at once and replaces whatever the table held before.
    AccessScreenHooks() = {&MakeGamePanels, &MakeControllers, &DestroyControllers};
}
} // namespace UI
