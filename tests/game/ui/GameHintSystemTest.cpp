// The game hint system: cooldowns from the settings and the difficulty, the hint bar's charge time, the sounds of
// accepted and refused hints, helper requests counted for the mini-game skip, leaving a location and a reset.
#include "effects/CSoundEffect.h"
#include "game/flow/GameFlowHooks.h"
#include "game/profiles/GameStateHooks.h"
#include "game/screens/UiFlowHooks.h"
#include "game/screens/uiGameScreenPanels.h"
#include "game/screens/uiHintBarWidget.h"
#include "gui/xguiMessages.h"
#include "scene/CEffectManagerListener.h"
#include "scene/CGameManagerListenerHub.h"
#include "tests/game/ui/GameHintFixture.h"

#include <cmath>
#include <limits>
#include <memory>

namespace
{

// Used for settings values that must be rejected as not finite.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

using HintTest::Block;
using HintTest::Def;
using HintTest::P;
using HintTest::Stage;

// Counts the sound effects the effect manager takes.
class SoundCounter : public CEffectManagerListener
{
  public:
    SoundCounter()
    {
        // The counter registers on construction and unregisters on destruction, so it counts only
        // the sounds added during its own scope.
        CEffectManager::Instance()->AddListener(this);
    }
    ~SoundCounter() override
    {
        // InstancePointer is used so that an effect manager already destroyed is not created again
        // just to remove the listener.
        if (CEffectManager* effects = CEffectManager::InstancePointer())
            effects->RemoveListener(this);
    }
    void OnEffectAdded(CEffect* effect) override
    {
        // Only sound effects are counted; any other effect the manager takes is ignored.
        if (dynamic_cast<CSoundEffect*>(effect))
            ++count;
    }
    int count = 0;
};

/// A prototype of `dispatcher` shown at once and for ever, with the "default" spawner.
std::string Proto(const char* id, const char* dispatcher, const std::string& extra = std::string())
{
    // Appear and disappear are immediate and display is infinite, so a shown hint stays current
    // until something removes it, which the checks of GetCurrent after two ticks rely on.
    return Def(id, P("dispatcher", "name", dispatcher) + P("spawner", "name", "default") + P("queued", "bool", "true") +
                       Block("controller", Stage("appear", "immediate") + Stage("display", "infinite") +
                                               Stage("disappear", "immediate")) +
                       extra);
}

class GameHintSystemTest : public GameHintTest::GameHintFixture
{
  protected:
    static void Activate(const char* location)
    {
        // The listener list is copied before the loop, so a listener that changes the list during
        // its callback does not disturb the iteration.
        for (CLocationManagerListener* listener :
             std::vector<CLocationManagerListener*>(CGameManagerListenerHub::KeptLocationListeners()))
            listener->OnLocationActivated(Name(location));
    }
    /// "hall" (plain), "cellar" (hidden objects) and "clocktower" (a mini-game) with the location manager.
    static void SetUpLocations()
    {
        // Each location gets the path "<name>/", the definition def.xml and a params block whose
        // mode is empty for the hall, hiddenobject for the cellar and minigame for the clocktower.
        std::string text = "<locations>";
        for (const auto& row : {std::make_pair("hall", ""), std::make_pair("cellar", "hiddenobject"),
                                std::make_pair("clocktower", "minigame")})
            text += std::string("<location name=\"") + row.first + "\"><param name=\"path\" value=\"" + row.first +
                    "/\"/><param name=\"definition\" value=\"def.xml\"/><param name=\"params\" type=\"params\">" +
                    "<param name=\"mode\" type=\"name\" value=\"" + row.second + "\"/></param></location>";
        text += "</locations>" + std::string(4, '\0');
        TiXmlDocument document;
        ParseDocumentText(document, text.c_str());
        // The manager is unlocked before Setup, and the assertion requires Setup to accept the
        // document.
        CLocationManager::Instance()->Unlock();
        ASSERT_TRUE(CLocationManager::Instance()->Setup(document.RootElement()));
    }
    static void Leave(const char* location)
    {
        // The same copied-list loop as Activate, delivering the leaving notification instead.
        for (CLocationManagerListener* listener :
             std::vector<CLocationManagerListener*>(CGameManagerListenerHub::KeptLocationListeners()))
            listener->OnLocationLeaving(Name(location));
    }
};

TEST_F(GameHintSystemTest, CooldownsFollowTheDifficulty)
{
    struct Case
    {
        int difficulty;
        float base;
        float four;
    };
    // Worked: the base cooldown is 7.5, 15 and 30 for difficulties 0, 1 and 2, and the unknown 7
    // reads as 1; a request of 4 scales by the same factor, giving 2, 4 and 8.
    const Case cases[] = {{0, 7.5f, 2.0f}, {1, 15.0f, 4.0f}, {2, 30.0f, 8.0f}, {7, 15.0f, 4.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.difficulty);
        SetDifficulty(c.difficulty);
        // Zero, negative and NaN arguments all fall back to the base cooldown.
        EXPECT_FLOAT_EQ(GameHints().GetCooldown(0.0f), c.base);
        EXPECT_FLOAT_EQ(GameHints().GetCooldown(-3.0f), c.base);
        EXPECT_FLOAT_EQ(GameHints().GetCooldown(std::nanf("")), c.base);
        EXPECT_FLOAT_EQ(GameHints().GetCooldown(4.0f), c.four);
    }
}

TEST_F(GameHintSystemTest, SettingsOfAnotherKindOrOutOfRangeReadAsTheirDefaults)
{
    SetDifficulty(1);
    struct Case
    {
        const char* what;
        void (*set)(Settings::Section&);
        float base;
    };
    const Case cases[] = {
        {"0", [](Settings::Section& s) { s.SetFloat(Name("hint-cooldown-base"), 0.0f); }, 15.0f},
        {"-5", [](Settings::Section& s) { s.SetFloat(Name("hint-cooldown-base"), -5.0f); }, 15.0f},
        {"an int", [](Settings::Section& s) { s.SetInt(Name("hint-cooldown-base"), 40); }, 15.0f},
        {"20", [](Settings::Section& s) { s.SetFloat(Name("hint-cooldown-base"), 20.0f); }, 20.0f},
        {"a multiplier", [](Settings::Section& s) { s.SetFloat(Name("hint-cooldown-normal-mult"), 3.0f); }, 45.0f},
        {"nan", [](Settings::Section& s) { s.SetFloat(Name("hint-cooldown-base"), std::nanf("")); }, 15.0f},
        {"inf", [](Settings::Section& s) { s.SetFloat(Name("hint-cooldown-base"), kInfinity); }, 15.0f},
        {"a nan multiplier", [](Settings::Section& s) { s.SetFloat(Name("hint-cooldown-normal-mult"), std::nanf("")); },
         15.0f},
        {"an inf multiplier", [](Settings::Section& s) { s.SetFloat(Name("hint-cooldown-normal-mult"), kInfinity); },
         15.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Destroying the settings manager before each case discards the previous case's value, so
        // exactly one setting is in force.
        CSettingsManager::DestroyInstance();
        c.set(HintSettings());
        // Worked: at normal the base is 15; an int 40 is ignored as the wrong kind, 20 replaces
        // it, a multiplier of 3 gives 15 * 3 = 45, and zero, negative, NaN or infinite values fall
        // back to 15.
        EXPECT_FLOAT_EQ(GetHintCooldown(0.0f), c.base);
    }
    // A non-finite multiplier is also reported in the log, with 1 used in its place.
    EXPECT_TRUE(log.Contains("\"hint-cooldown-normal-mult\" of \"hint\" is not a finite number; 1 is used"));

    CSettingsManager::DestroyInstance();
    // The skip clicks default to 2; a signed int is ignored as the wrong kind even at zero, while
    // an unsigned zero is taken.
    EXPECT_EQ(GetHelperSkipClicks(), 2u);
    HintSettings().SetInt(Name("helper-skip-clicks"), 0);
    EXPECT_EQ(GetHelperSkipClicks(), 2u) << "a signed value is ignored";
    HintSettings().SetUnsigned(Name("helper-skip-clicks"), 0);
    EXPECT_EQ(GetHelperSkipClicks(), 0u);
}

TEST_F(GameHintSystemTest, EnteringALocationGivesTheHintBarItsChargeTime)
{
    SetUpLocations();
    struct Case
    {
        const char* location;
        int difficulty;
        void (*set)(Settings::Section&);
        float chargeTime;
    };
    // Worked: at easy a base of 0.5 would give 0.25 but reads 1.0; the minigame value 5 applies
    // only to the clocktower, doubled at hard to 10, while the cellar keeps 15 * 2 = 30; negative
    // or infinite minigame values fall back to 30, and a NaN easy multiplier gives 7.5.
    const Case cases[] = {
        {"hall", 1, nullptr, 15.0f},
        {"hall", 0, nullptr, 7.5f},
        {"hall", 0, [](Settings::Section& s) { s.SetFloat(Name("hint-cooldown-base"), 0.5f); }, 1.0f},
        {"cellar", 2, [](Settings::Section& s) { s.SetFloat(Name("hint-cooldown-minigame"), 5.0f); }, 30.0f},
        {"clocktower", 2, [](Settings::Section& s) { s.SetFloat(Name("hint-cooldown-minigame"), 5.0f); }, 10.0f},
        {"clocktower", 2, [](Settings::Section& s) { s.SetFloat(Name("hint-cooldown-minigame"), -1.0f); }, 30.0f},
        {"clocktower", 2, [](Settings::Section& s) { s.SetFloat(Name("hint-cooldown-minigame"), kInfinity); }, 30.0f},
        {"hall", 0, [](Settings::Section& s) { s.SetFloat(Name("hint-cooldown-easy-mult"), std::nanf("")); }, 7.5f},
    };
    GameHints();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.location) + " " + std::to_string(c.difficulty));
        CSettingsManager::DestroyInstance();
        if (c.set)
            c.set(HintSettings());
        SetDifficulty(c.difficulty);
        // Activating the location is what hands the computed cooldown to the hint bar as its
        // charge time.
        Activate(c.location);
        EXPECT_FLOAT_EQ(CHintBar::Instance()->charge.GetChargeTime(), c.chargeTime);
    }
}

TEST_F(GameHintSystemTest, AcceptedHintsSoundUnlessSilentAndRefusalsAlwaysSound)
{
    GameHints();
    Define(Proto("plain", "hint/dispatcher/helper") +
           Proto("quiet", "hint/dispatcher/helper", P("silent", "bool", "true")) +
           Proto("quiet-view", "hint/dispatcher/helper", Block("view", P("silent", "bool", "true"))) +
           Proto("not-quiet", "hint/dispatcher/helper", P("silent", "int", "1")));
    struct Case
    {
        const char* prototype;
        int sounds;
    };
    // A silent bool is honoured at the top level and inside the view block; silent declared as an
    // int is not, so that hint sounds.
    for (const Case& c : {Case{"plain", 1}, Case{"quiet", 0}, Case{"quiet-view", 0}, Case{"not-quiet", 1}})
    {
        SCOPED_TRACE(c.prototype);
        // Reset and one tick end the previous case's cooldown, so this case's Show is accepted.
        GameHints().Reset();
        Tick();
        SoundCounter sounds;
        Show("hint/dispatcher/helper", c.prototype);
        Tick();
        Tick();
        // Dispatcher 1 is the helper; two ticks are enough for the shown hint to become its
        // current one.
        ASSERT_TRUE(GameHints().GetDispatcher(1)->GetCurrent());
        EXPECT_EQ(sounds.count, c.sounds);
    }

    // The helper cools down now: a request is refused, with its sound, and is not counted.
    SoundCounter sounds;
    // The helper is still cooling from the last case, so the request is refused; the refusal's
    // sound arrives on the next tick and the skip counter is untouched.
    EXPECT_FALSE(GameHints().RequestHint(1));
    Tick();
    EXPECT_EQ(sounds.count, 1);
    EXPECT_EQ(GameHints().GetSkipCounter(), 0u);
}

TEST_F(GameHintSystemTest, RequestsOfAnUnknownIndexPostNothingAndAcceptedHelperRequestsCount)
{
    GameHints();
    HintTest::EventTrace trace;
    // Only indices 0 and 1 have dispatchers; 2 and -1 give null.
    EXPECT_EQ(GameHints().GetDispatcher(2), nullptr);
    EXPECT_EQ(GameHints().GetDispatcher(-1), nullptr);
    EXPECT_FALSE(GameHints().RequestHint(2));
    // Pumping after the refused request proves that it posted no event.
    Pump();
    EXPECT_TRUE(trace.Take().empty());

    // With no cooldown running both requests are accepted, but only the helper's at index 1 counts
    // toward the skip, leaving the counter at 1.
    EXPECT_TRUE(GameHints().RequestHint(1));
    EXPECT_TRUE(GameHints().RequestHint(0));
    EXPECT_EQ(GameHints().GetSkipCounter(), 1u);
    GameHints().ResetSkipCounter();
    EXPECT_EQ(GameHints().GetSkipCounter(), 0u);
}

TEST_F(GameHintSystemTest, LeavingKeepsTheCooldownsAndAResetEndsThem)
{
    GameHints();
    Define(Proto("plain", "hint/dispatcher/hintbar") + Proto("second", "hint/dispatcher/hintbar"));
    // Two hints for the hint bar: the first becomes current and starts the cooldown, and the
    // second waits in the normal queue.
    Show("hint/dispatcher/hintbar", "plain");
    Show("hint/dispatcher/hintbar", "second");
    Tick();
    Tick();
    const CHintDispatcherPtr bar = GameHints().GetDispatcher(0);
    ASSERT_TRUE(bar->GetCurrent());
    EXPECT_TRUE(bar->IsCooling());
    EXPECT_EQ(CHintSystem::Instance()->GetUseCount(Name("plain")), 1u);

    // Leaving drops the current and queued hints and takes the use count of "plain" from 1 to 0,
    // but the cooldown keeps running.
    Leave("hall");
    EXPECT_FALSE(bar->GetCurrent());
    EXPECT_TRUE(bar->GetNormalQueue().empty());
    EXPECT_TRUE(bar->IsCooling()) << "leaving keeps the cooldown";
    EXPECT_EQ(CHintSystem::Instance()->GetUseCount(Name("plain")), 0u);

    GameHints().Reset();
    EXPECT_FALSE(bar->IsCooling()) << "a new game ends it";
}

TEST_F(GameHintSystemTest, TheRowsReachTheGameHintSystemAndTheHintBar)
{
    // The hint hooks connect the flow and state rows to the game hint system; both tables are set
    // back to defaults at the end, so later tests see no installed rows.
    UI::InstallHintHooks();
    const Game::FlowHooks& flow = Game::AccessFlowHooks();
    // The create row builds the game hint system, which becomes the hint system's callback with
    // two dispatchers.
    Game::Call(flow.hintSystem.create);
    ASSERT_NE(CGameHintSystem::InstancePointer(), nullptr);
    EXPECT_EQ(CHintSystem::Instance()->GetCallback(), CGameHintSystem::InstancePointer());
    EXPECT_EQ(CHintSystem::Instance()->GetDispatchers().size(), 2u);

    const Game::StateHooks& state = Game::AccessStateHooks();
    EXPECT_TRUE(GameHints().RequestHint(1));
    EXPECT_EQ(state.hintSystem.getSkipCounter(), 1);
    Game::Call(flow.resetSkipCounter);
    EXPECT_EQ(state.hintSystem.getSkipCounter(), 0);
    EXPECT_TRUE(GameHints().RequestHint(1));
    EXPECT_EQ(state.hintSystem.getSkipCounter(), 1);
    // A charge time of 0.25 reads back as 1.0, and a charge of 0.4 is kept but does not count as
    // charged.
    state.hintBar.setChargeTime(0.25f);
    EXPECT_FLOAT_EQ(state.hintBar.getChargeTime(), 1.0f);
    state.hintBar.setCharge(0.4f);
    EXPECT_FALSE(state.hintBar.isCharged());
    EXPECT_FLOAT_EQ(state.hintBar.getCharge(), 0.4f);
    Game::Call(flow.resetHintSystem);
    EXPECT_EQ(state.hintSystem.getSkipCounter(), 0);
    // The profile's reset of a game that starts anew forgets the hints given as a new game does.
    EXPECT_TRUE(GameHints().RequestHint(1));
    ASSERT_NE(state.hintSystem.reset, nullptr);
    state.hintSystem.reset();
    EXPECT_EQ(state.hintSystem.getSkipCounter(), 0);

    Game::Call(flow.hintSystem.destroy);
    EXPECT_EQ(CGameHintSystem::InstancePointer(), nullptr);
    EXPECT_EQ(CHintSystem::InstancePointer(), nullptr) << "deleting it deletes the hint system";
    // Without the game hint system the script rows do nothing.
    Game::Call(flow.resetSkipCounter);
    Game::Call(flow.resetHintBarDispatcher);
    EXPECT_EQ(CGameHintSystem::InstancePointer(), nullptr);
    Game::AccessFlowHooks() = Game::FlowHooks();
    Game::AccessStateHooks() = Game::StateHooks();
}

TEST_F(GameHintSystemTest, TheScriptsResetOfTheHintBarDispatcherEndsItsCooldownOnly)
{
    UI::InstallHintHooks();
    GameHints();
    Define(Proto("plain", "hint/dispatcher/hintbar") + Proto("helping", "hint/dispatcher/helper"));
    Show("hint/dispatcher/hintbar", "plain");
    Show("hint/dispatcher/helper", "helping");
    Tick();
    Tick();
    const CHintDispatcherPtr bar = GameHints().GetDispatcher(0);
    const CHintDispatcherPtr helper = GameHints().GetDispatcher(1);
    ASSERT_TRUE(bar->IsCooling());
    ASSERT_TRUE(helper->IsCooling());
    // The request made while cooling is refused, and pumping clears its events before the trace
    // starts.
    EXPECT_FALSE(GameHints().RequestHint(0)) << "refused while cooling";
    Pump();

    HintTest::EventTrace trace;
    // The reset row zeroes only the hint bar's cooldown; the helper keeps cooling and the bar's
    // current hint stays.
    Game::Call(Game::AccessFlowHooks().resetHintBarDispatcher);
    EXPECT_FALSE(bar->IsCooling());
    EXPECT_FLOAT_EQ(bar->GetCooldown(), 0.0f);
    EXPECT_TRUE(helper->IsCooling()) << "the helper's cooldown runs on";
    ASSERT_TRUE(bar->GetCurrent()) << "the hint shown stays";
    EXPECT_EQ(bar->GetCurrent()->GetName(), Name("plain"));
    EXPECT_TRUE(GameHints().RequestHint(0));
    Pump();
    // Filtered to the kinds "0" and "2", the trace shows two events of the hint bar dispatcher, in
    // this order, from the reset and the accepted request.
    EXPECT_EQ(trace.Take({"0", "2"}), (GameHintTest::Log{"2 hint/dispatcher/hintbar", "0 hint/dispatcher/hintbar"}));
    Game::AccessFlowHooks() = Game::FlowHooks();
    Game::AccessStateHooks() = Game::StateHooks();
}

TEST_F(GameHintSystemTest, TheHintBarPanelHoldsTheHintBarAndAClickWhileItIsChargedAsksForAHint)
{
    UI::InstallHintHooks();
    Define(Proto("plain", "hint/dispatcher/hintbar", P("default", "bool", "true")));
    GameHints();
    // Attached by the test alone: no interface controller takes it away.
    auto owned = std::make_unique<uiMenuPanelHintbar>();
    uiMenuPanelHintbar* panel = owned.get();
    ASSERT_TRUE(panel->Attach());
    ASSERT_NE(dynamic_cast<uiHintBarWidget*>(panel->GetHintBar()), nullptr);
    // The toolkit's hit test at (960, 725) must find the bar itself rather than the panel.
    ASSERT_EQ(xguiController::Instance()->WidgetAt(960, 725), panel->GetHintBar());
    const CHintDispatcherPtr bar = GameHints().GetDispatcher(0);
    HintTest::EventTrace trace;
    // The toolkit's click on the bar, as the widget under the pointer sends it.
    const auto click = [this, panel] {
        xguiMessageHeader header;
        header.sender = panel->GetHintBar()->GetId();
        CCommonCustomEventSource::Instance()->Post(new xguiWidgetClickMessage(header, MouseButtonInputEvent()));
        Tick();
        Tick();
    };

    // A charge below full makes the click ask for nothing.
    CHintBar::Instance()->charge.SetCharge(0.4f);
    click();
    EXPECT_TRUE(trace.Take({"0", "4"}).empty()) << "not charged, no request";
    EXPECT_FALSE(bar->GetCurrent());

    CHintBar::Instance()->charge.SetCharge(1.0f);
    click();
    EXPECT_EQ(trace.Take({"0", "4"}), (GameHintTest::Log{"0 hint/dispatcher/hintbar"}));
    ASSERT_TRUE(bar->GetCurrent());
    EXPECT_EQ(bar->GetCurrent()->GetName(), Name("plain"));
    // The accepted request starts the charge discharging through the hint's cooldown, so the next
    // click asks for nothing.
    EXPECT_EQ(CHintBar::Instance()->charge.GetState(), HintBarCharge::Discharging) << "the hint's cooldown";
    click();
    EXPECT_TRUE(trace.Take({"0", "4"}).empty()) << "discharged, no request";

    // Charged again after the game hint system has gone: nothing is asked of anyone.
    CHintBar::Instance()->charge.SetCharge(1.0f);
    // Both systems are destroyed while the bar is charged, to check that a click then neither asks
    // anything nor creates the game hint system again.
    CGameHintSystem::DestroyInstance();
    CHintSystem::DestroyInstance();
    click();
    EXPECT_TRUE(trace.Take({"0", "4"}).empty());
    EXPECT_EQ(CGameHintSystem::InstancePointer(), nullptr);
    panel->Detach();
    Game::AccessFlowHooks() = Game::FlowHooks();
    Game::AccessStateHooks() = Game::StateHooks();
}

} // namespace
