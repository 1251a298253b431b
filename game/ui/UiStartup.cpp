/*
 * Supplies the interface's startup steps: cursor creators for the toolkit's cursor factory, and
 * creation and destruction of the uiManager singleton.
 */
#include "game/ui/UiStartup.h"

#include "game/ui/uiArrowCursor.h"
#include "game/ui/uiClockCursor.h"
#include "game/ui/uiManager.h"
#include "gui/xguiCursorFactory.h"

namespace UI
{
void RegisterCursorTypes()
{
    xguiCursorFactory* factory = xguiCursorFactory::Instance();
    // Each creator builds a new cursor of its class under the name the factory passes in.
    factory->RegisterCreator(Name("arrow"), [](Name name) -> xguiCursor* { return new uiArrowCursor(name); });
    factory->RegisterCreator(Name("clock"), [](Name name) -> xguiCursor* { return new uiClockCursor(name); });
}

void CreateInterfaceManager()
{
    uiManager::Instance();
}

void DestroyInterfaceManager()
{
    uiManager::DestroyInstance();
}
} // namespace UI
