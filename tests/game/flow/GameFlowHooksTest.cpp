// The start-up report of the game flow's rows: a row that no game library filled is named with the entries it
// lacks, one error line a row, so a missing row cannot pass silently.
#include "game/flow/GameFlowHooks.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

void Nothing()
{
}

void NoDocument(const TiXmlElement*)
{
}

Game::FlowHooks FullTable()
{
    Game::FlowHooks hooks;
    hooks.registrations = {&Nothing, &Nothing, &Nothing, &Nothing};
    hooks.documents = {&NoDocument, &NoDocument, &NoDocument, &NoDocument};
    for (Game::FlowHooks::Lifetime* row :
         {&hooks.itemProtoStorage, &hooks.hiddenObjectSupervisor, &hooks.luaGameScriptSystem, &hooks.gameScriptSystem,
          &hooks.hintSystem, &hooks.rushBlockerView, &hooks.interfaceManager})
        *row = {&Nothing, &Nothing};
    hooks.inventory = {&Nothing, nullptr};
    hooks.resetHintSystem = &Nothing;
    hooks.resetSkipCounter = &Nothing;
    hooks.resetHintBarDispatcher = &Nothing;
    hooks.waitCursorName = [] { return Name("wait"); };
    return hooks;
}

class GameFlowHooksTest : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        Game::AccessFlowHooks() = Game::FlowHooks();
    }

    TestSupport::LogCapture m_log;
};

TEST_F(GameFlowHooksTest, TheStartUpReportNamesEveryRowNotFilled)
{
    EXPECT_EQ(Game::ReportUnfilledFlowHooks(), 12u);
    const std::vector<std::string> lines = m_log.Texts("game.flow");
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines.front(), "The game-flow row 'registrations' is not filled (sceneObjectHandlers, components, "
                             "cursorTypes, dialogTypes): the game goes on without it");
    EXPECT_EQ(lines[4], "The game-flow row 'inventory' is not filled (create): the game goes on without it");
    EXPECT_EQ(lines.back(),
              "The game-flow row 'waitCursorName' is not filled (waitCursorName): the game goes on without it");

    // A row filled in part is named with what it lacks; a full table (the inventory's end left to itself) says
    // nothing.
    m_log.Clear();
    Game::AccessFlowHooks() = FullTable();
    Game::AccessFlowHooks().hintSystem.destroy = nullptr;
    Game::AccessFlowHooks().documents.loadSmartphoneStorage = nullptr;
    EXPECT_EQ(Game::ReportUnfilledFlowHooks(), 2u);
    EXPECT_EQ(m_log.Texts("game.flow"),
              (std::vector<std::string>{
                  "The game-flow row 'documents' is not filled (loadSmartphoneStorage): the game goes on without it",
                  "The game-flow row 'hintSystem' is not filled (destroy): the game goes on without it"}));
    m_log.Clear();
    Game::AccessFlowHooks() = FullTable();
    EXPECT_EQ(Game::ReportUnfilledFlowHooks(), 0u);
    EXPECT_TRUE(m_log.Texts("game.flow").empty());
}

} // namespace
