// The game script systems: the raw globals "PlaySound" and "GetMousePosition" over the real effect manager and
// the recording sound device, the registrations joining tables of the script system's own modules, and the full
// collection when the scene is replaced between two locations.
#include "SceneScriptFixture.h"

#include "effects/CEffectManager.h"
#include "effects/CSoundEffect.h"
#include "game/flow/GameFlowHooks.h"
#include "game/interface/uiYesNoDialog.h"
#include "game/screens/uiItemTransferDialog.h"
#include "game/scriptapi/CDialogFactory.h"
#include "game/scriptapi/CGameScriptSystem.h"
#include "game/scriptapi/CLuaGameScriptSystem.h"
#include "gui/xguiWindowManager.h"
#include "scene/CGameManagerListenerHub.h"

#include <algorithm>

using namespace SceneScriptTest;

namespace
{

// Fixture whose sound library holds one ready entry, "ding", so PlaySound has a loaded sound to
// start; the game script system is made only after that entry is ready.
class GameScriptSystemTest : public SceneScriptFixture
{
  protected:
    void SetUp() override
    {
        SceneScriptFixture::SetUp();
        LoadLibrary("sounds.xml", Entry("sound", "ding", Param("filename", "good.ogg"), kAutoAcquire));
        // Without this wait the cases that expect playback would find no effect, since nothing
        // could play yet.
        ASSERT_TRUE(WaitReady(Resources::kSoundTypeId, {"ding"}));
        CGameScriptSystem::Instance();
    }
    // The systems and the effect manager go before the base fixture's TearDown, so no effect made
    // by PlaySound reaches the next test.
    void TearDown() override
    {
        CGameScriptSystem::DestroyInstance();
        CLuaGameScriptSystem::DestroyInstance();
        CEffectManager::DestroyInstance();
        SceneScriptFixture::TearDown();
    }

    // Collects only the effects that are sound effects, skipping other kinds through dynamic_cast;
    // empty when no effect manager exists at all.
    static std::vector<CSoundEffect*> SoundEffects()
    {
        std::vector<CSoundEffect*> sounds;
        if (CEffectManager* effects = CEffectManager::InstancePointer())
            for (CEffect* effect : effects->GetEffects())
                if (auto* sound = dynamic_cast<CSoundEffect*>(effect))
                    sounds.push_back(sound);
        return sounds;
    }
};

// Only the literal false as third argument turns tracking off: 'no' and true keep it on. A nil or
// missing second argument leaves the effect's name empty. Four arguments, no name, nil or '' play
// nothing.
TEST_F(GameScriptSystemTest, PlaySoundTakesOneToThreeArgumentsAndOnlyFalseStopsTracking)
{
    // plays says whether one sound effect must exist after the call; effectName and track are
    // checked only when it does.
    struct Play
    {
        const char* call;
        bool plays;
        const char* effectName;
        bool track;
    };
    const Play cases[] = {
        {"PlaySound('ding')", true, "", true},
        {"PlaySound('ding', 'bell')", true, "bell", true},
        {"PlaySound('ding', nil, 5)", true, "", true},
        {"PlaySound('ding', 'bell', 'no')", true, "bell", true},
        {"PlaySound('ding', 'bell', true)", true, "bell", true},
        {"PlaySound('ding', 'bell', false)", true, "bell", false},
        {"PlaySound('ding', 'bell', false, 1)", false, "", true},
        {"PlaySound()", false, "", true},
        {"PlaySound(nil)", false, "", true},
        {"PlaySound('')", false, "", true},
    };
    for (const Play& c : cases)
    {
        SCOPED_TRACE(c.call);
        // A fresh manager for each case, so the count below sees only this call's effect.
        CEffectManager::DestroyInstance();
        // select('#', ...) stores how many values the call returned; PlaySound must return none.
        ASSERT_TRUE(Run(std::string("results = select('#', ") + c.call + ")"));
        EXPECT_EQ(Eval("results"), "0");
        const std::vector<CSoundEffect*> sounds = SoundEffects();
        // An assertion and not an expectation, so sounds[0] is never read from an empty vector.
        ASSERT_EQ(sounds.size(), c.plays ? 1u : 0u);
        if (!c.plays)
            continue;
        EXPECT_EQ(sounds[0]->GetName().str(), c.effectName);
        EXPECT_EQ(sounds[0]->IsTracking(), c.track);
        EXPECT_TRUE(sound->IsPlaying(sounds[0]->GetChannel()));
    }
}

// Tables and booleans raise "bad argument" and start no effect; the manager is not reset in this
// loop, so the emptiness check covers all three calls together.
TEST_F(GameScriptSystemTest, PlaySoundRefusesATableOrABooleanAsAName)
{
    for (const char* call : {"PlaySound({})", "PlaySound('ding', {})", "PlaySound(true)"})
    {
        SCOPED_TRACE(call);
        EXPECT_NE(ErrorOf(call).find("bad argument"), std::string::npos) << m_error;
        EXPECT_TRUE(SoundEffects().empty());
    }
    EXPECT_TRUE(Run("PlaySound(12)")) << "a number is read as its text";
}

// Only the count and the types are checked, not the coordinates, because no movement has happened.
TEST_F(GameScriptSystemTest, GetMousePositionAnswersTwoNumbersBeforeAnyMovement)
{
    ASSERT_TRUE(Run("count = select('#', GetMousePosition())\n"
                    "x, y = GetMousePosition()"));
    ExpectCases({{"count", "2"}, {"type(x)", "number"}, {"type(y)", "number"}});
}

// A stand-in for the hint event module of the script system's list, which fills the same table "Hint".
void RegisterHintEventsDouble(lua_State* state)
{
    // "Hint or {}" keeps a table that is already there, so the double and the game modules can
    // fill the one table "Hint" in either order.
    luaL_dostring(state, "Hint = Hint or {}\n"
                         "function Hint.RequestHint() end");
}

// The double's RequestHint survives next to the game modules' functions, which shows the game
// modules add to the table the module list made instead of replacing it.
TEST_F(GameScriptSystemTest, TheGameModulesJoinTablesTheModuleListFilled)
{
    // Dropping the script system means the state built by the next State() call uses the
    // registration set on the following line.
    CLuaScriptSystem::DestroyInstance();
    ScriptModules::SetRegistration(ScriptModule::HintTable, &RegisterHintEventsDouble);
    ASSERT_NE(State(), nullptr);
    // Made after the new state exists, so its modules join the tables already in that state.
    CLuaGameScriptSystem::Instance();
    ExpectCases({{"type(Hint.RequestHint)", "function"},
                 {"type(Hint.SetHintBarState)", "function"},
                 {"type(Hint.SkipGame)", "function"},
                 {"type(Hint.ResetSkipCounter)", "function"},
                 {"type(Hint.QuerySkipCounter)", "function"},
                 {"type(MainMenu.Settings.Begin)", "function"},
                 {"Game.Difficulty.EXPERT", "2"},
                 {"type(Inventory.AmendInfo)", "userdata"}});
}

TEST_F(GameScriptSystemTest, ASceneResetCollectsOnceAndTheCollectorRunsOnAfterwards)
{
    CLuaGameScriptSystem* system = CLuaGameScriptSystem::Instance();
    // Held by reference, so the count after DestroyInstance reads the hub's current list.
    const auto& listeners = CGameManagerListenerHub::KeptLocationListeners();
    EXPECT_EQ(std::count(listeners.begin(), listeners.end(), system), 1);

    // The table is unreferenced at once, so only a collection can run its __gc; stopping the
    // collector keeps an automatic cycle from running it first.
    ASSERT_TRUE(Run("collected = 0\n"
                    "collectgarbage('stop')\n"
                    "setmetatable({}, {__gc = function() collected = collected + 1 end})"));
    EXPECT_EQ(Eval("collected"), "0");
    // One call must both collect (collected goes from 0 to 1) and restart the stopped collector.
    system->OnSceneReset();
    ExpectCases({{"collected", "1"}, {"collectgarbage('isrunning')", "true"}});

    CLuaGameScriptSystem::DestroyInstance();
    EXPECT_EQ(std::count(listeners.begin(), listeners.end(), system), 0);
}

} // namespace

namespace
{

// Both systems and the dialog types come only from the rows that InstallFlowHooks fills, never
// from the fixture.
TEST_F(GameScriptSystemTest, TheApplicationsRowsMakeAndDeleteBothSystemsAndTheDialogTypes)
{
    // The fixture's instance and hooks are cleared, so everything checked below is made by the
    // rows alone.
    CGameScriptSystem::DestroyInstance();
    Game::AccessFlowHooks() = Game::FlowHooks();
    GameScriptApi::InstallFlowHooks();
    const Game::FlowHooks& hooks = Game::AccessFlowHooks();
    Game::Call(hooks.luaGameScriptSystem.create);
    Game::Call(hooks.gameScriptSystem.create);
    EXPECT_NE(CLuaGameScriptSystem::InstancePointer(), nullptr);
    EXPECT_NE(CGameScriptSystem::InstancePointer(), nullptr);
    ExpectCases({{"type(PlaySound)", "function"}, {"type(Cursors.SetCursor)", "function"}});
    Game::Call(hooks.gameScriptSystem.destroy);
    Game::Call(hooks.luaGameScriptSystem.destroy);
    EXPECT_EQ(CLuaGameScriptSystem::InstancePointer(), nullptr);
    EXPECT_EQ(CGameScriptSystem::InstancePointer(), nullptr);

    EXPECT_EQ(CreateDialogWindow(Name("confirmation")), nullptr) << "no types before the row runs";
    Game::Call(hooks.registrations.dialogTypes);
    EXPECT_NE(dynamic_cast<uiYesNoDialog*>(CreateDialogWindow(Name("confirmation"))), nullptr);
    EXPECT_NE(dynamic_cast<uiItemTransferDialog*>(CreateDialogWindow(Name("itemtransfer"))), nullptr);
    EXPECT_EQ(CreateDialogWindow(Name()), nullptr);
    // The hooks, the factory and the window manager this test used are cleared, so no dialog type
    // reaches the next test.
    Game::AccessFlowHooks() = Game::FlowHooks();
    CDialogFactory::DestroyInstance();
    xguiWindowManager::DestroyInstance();
}

} // namespace
