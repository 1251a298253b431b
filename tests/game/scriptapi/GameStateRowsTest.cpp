// The game's hook tables as the program fills them: every library's rows installed in the program's order and the
// application's initialisation rows run, every row of the game flow and the game state is whole and the start-up
// reports have nothing to name.
#include "game/flow/GameFlowHooks.h"
#include "game/hiddenobjects/GamePlayFlowHooks.h"
#include "game/hints/GameHintsFlowHooks.h"
#include "game/profiles/GameStateHooks.h"
#include "game/screens/UiFlowHooks.h"
#include "game/scriptapi/GameScriptApi.h"
#include "tests/game/play/InventorySingletons.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

TEST(GameStateRowsTest, TheGamesLibrariesFillEveryRow)
{
    TestSupport::LogCapture log;
    GamePlay::InstallFlowHooks();
    GameHints::InstallFlowHooks();
    UI::InstallFlowHooks();
    GameScriptApi::InstallFlowHooks();
    const Game::FlowHooks& hooks = Game::AccessFlowHooks();
    Game::Call(hooks.itemProtoStorage.create);
    Game::Call(hooks.hiddenObjectSupervisor.create);
    Game::Call(hooks.inventory.create);

    EXPECT_EQ(Game::ReportUnfilledFlowHooks(), 0u);
    EXPECT_TRUE(log.Texts("game.flow").empty());
    EXPECT_EQ(Game::ReportUnfilledStateHooks(), 0u);
    EXPECT_TRUE(log.Texts("game.state").empty());

    Game::Call(hooks.itemProtoStorage.destroy);
    Game::Call(hooks.hiddenObjectSupervisor.destroy);
    Game::AccessFlowHooks() = Game::FlowHooks();
    Game::AccessStateHooks() = Game::StateHooks();
    ItemTest::DestroyInventoryAndItems();
}

} // namespace
