#pragma once

// What the tests of the inventory's script tables take down before the game modules' fixture does.
#include "core/CSettingsManager.h"
#include "game/interface/uiManager.h"
#include "game/screens/ItemTransferController.h"
#include "game/screens/uiInventorySupervisor.h"
#include "game/scriptapi/CGameScriptSystem.h"
#include "game/scriptapi/CLuaGameScriptSystem.h"
#include "scene/CSceneManager.h"
#include "script/CLuaScriptSystem.h"
#include "tests/game/play/InventorySingletons.h"

namespace GameModulesTest
{

/// The scripts' records and views go first, while the inventory they point into still exists; the panels go before
/// the inventory they follow; the items and the settings last.
inline void DestroyInventoryAndScripts()
{
    CGameScriptSystem::DestroyInstance();
    CLuaGameScriptSystem::DestroyInstance();
    CLuaScriptSystem::DestroyInstance();
    ItemTransferController::DestroyInstance();
    uiManager::DestroyInstance();
    uiInventorySupervisor::DestroyInstance();
    CSceneManager::DestroyInstance();
    ItemTest::DestroyInventoryAndItems();
    CSettingsManager::DestroyInstance();
}

} // namespace GameModulesTest
