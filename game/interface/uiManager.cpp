#include "game/interface/uiManager.h"

#include "core/Log.h"
#include "game/hiddenobjects/GamePlayEntryPoints.h"
#include "game/interface/uiController.h"
#include "game/interface/uiInterface.h"
#include "game/interface/uiScreenHooks.h"

namespace InterfaceIds
{
const char* const kMenuPanelHintbar = "menu-panel-hintbar";
const char* const kMenuButton = "menu-button";
const char* const kInventory = "inventory";
const char* const kHiddenObjectsPanel = "ho-panel";
const char* const kScrim = "scrim";
const char* const kCutsceneDialog = "cutscene-dialog";
const char* const kMinigamePanel = "minigame-panel";
const char* const kSmartphoneButton = "smartphone-button";
const char* const kSmartphone = "smartphone";
const char* const kSmartphoneTaskImages = "smartphone-task-images";
const char* const kMainMenuLogos = "mainmenu-logos";
} // namespace InterfaceIds

Name GetInterfaceId(int32_t index)
{
    using namespace InterfaceIds;
    static const char* const ids[kCount] = {
        kMenuPanelHintbar, kMenuButton,       kInventory,  kHiddenObjectsPanel,   kScrim,        kCutsceneDialog,
        kMinigamePanel,    kSmartphoneButton, kSmartphone, kSmartphoneTaskImages, kMainMenuLogos};
    if (index < 0 || index >= kCount)
        return Name();
    return Name(ids[index]);
}

uiManager::~uiManager()
{
    uiController::DestroyInstance();
    DestroyInterfaces();
    GamePlay::DestroyHiddenObjectList();
}

void uiManager::Initialize()
{
    CreateInterfaces();
}

void uiManager::CreateInterfaces()
{
    // The panels are made by the screens library, which registers them in this order: "inventory", "ho-panel",
    // "menu-panel-hintbar", "menu-button", "minigame-panel", "scrim", "cutscene-dialog", "smartphone-button",
    // "smartphone", "smartphone-task-images", "mainmenu-logos". Each panel builds its widgets in its constructor.
    // The hidden-object interface supervisor is made, when missing, just before the interface controller.
    // The ids are interned in the table's order first: the controller handles panels in the order of their names.
    for (int32_t index = 0; index < InterfaceIds::kCount; ++index)
        GetInterfaceId(index);
    if (const auto makePanels = AccessScreenHooks().makePanels)
        makePanels(*this);
    else
        LogPrint(LOG_ERROR, "ui.manager", "No panels were made: the screens library did not install its rows");
    GamePlay::MakeHiddenObjectList();
    if (!uiController::InstancePointer())
        uiController::Instance();
}

bool uiManager::RegisterInterface(Name id, uiInterface* panel)
{
    if (!panel)
        return false;
    if (id.Empty())
    {
        delete panel;
        return false;
    }
    auto it = m_interfaces.find(id);
    if (it == m_interfaces.end())
    {
        m_interfaces.emplace(id, panel);
        return true;
    }
    if (it->second == panel)
        return true;
    delete panel;
    return false;
}

uiInterface* uiManager::FindInterface(Name id) const
{
    if (id.Empty())
        return nullptr;
    auto it = m_interfaces.find(id);
    return it == m_interfaces.end() ? nullptr : it->second;
}

uiInterface* uiManager::GetInventory() const
{
    return FindInterface(Name(InterfaceIds::kInventory));
}

uiInterface* uiManager::GetMinigamePanel() const
{
    return FindInterface(Name(InterfaceIds::kMinigamePanel));
}

void uiManager::DestroyInterfaces()
{
    m_clearing = true;
    // A panel's hooks may look panels up while it goes: each is detached while listed, and leaves the map before
    // it is deleted, so no lookup finds a deleted panel.
    while (!m_interfaces.empty())
    {
        const Name id = m_interfaces.begin()->first;
        uiInterface* panel = m_interfaces.begin()->second;
        panel->Detach();
        auto it = m_interfaces.find(id);
        if (it != m_interfaces.end() && it->second == panel)
            m_interfaces.erase(it);
        delete panel;
    }
    m_clearing = false;
}
