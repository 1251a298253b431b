#include "core/CQueueEventSource.h"
#include "core/CSDLEventSource.h"
#include "core/CSettingsManager.h"
#include "core/CSystemEventManager.h"
#include "core/SettingsSection.h"
#include "core/SystemEvent.h"
#include "devices/CDummySoundDevice.h"
#include "devices/CInputDevice.h"
#include "devices/CInputDeviceManager.h"
#include "game/flow/CApplicationRenderObject.h"
#include "game/flow/CGameApplication.h"
#include "game/flow/GameScriptCalls.h"
#include "game/locations/CLocation.h"
#include "game/locations/CLocationSwitchController.h"
#include "game/locations/CPauseController.h"
#include "gui/xguiController.h"
#include "gui/xguiEventSource.h"
#include "gui/xguiWidget.h"
#include "gui/xguiWindowManager.h"
#include "gui/xguiWindowWidget.h"
#include "scene/CSceneManager.h"
#include "script/CLuaScriptSystem.h"
#include "tests/support/LogCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Engine key codes and modifier bits.
constexpr int kKeyF4 = 101;
constexpr int kKeyF5 = 102;
constexpr int KeyOf(char letter)
{
    return 46 + (letter - 'a');
}
constexpr uint32_t kLeftCtrl = 1u << 2;
constexpr uint32_t kRightAlt = 1u << 5;
constexpr uint32_t kLeftMeta = 1u << 6;

// A keyboard whose state the test sets.
class TestKeyboard : public CKeyboardDevice
{
  public:
    void Poll() override
    {
    }
    bool RepeatsAsPressesAlone() const override
    {
        return repeatsAsPressesAlone;
    }
    bool repeatsAsPressesAlone = false;
};

class GameApplicationTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        keyboard = new TestKeyboard();
        CInputDeviceManager::Instance()->RegisterDevice(keyboard);
        lua = CLuaScriptSystem::Instance()->GetState();
        application = CGameApplication::Instance();
        CApplicationRenderObject::Instance();
        luaL_dostring(lua, "function HiddenObjectCollectAll() collected = (collected or 0) + 1 end");
        DrainQueue();
    }
    void TearDown() override
    {
        CApplicationRenderObject::DestroyInstance();
        CGameApplication::DestroyInstance();
        CLocationSwitchController::DestroyInstance();
        CSceneManager::DestroyInstance();
        CLuaScriptSystem::DestroyInstance();
        CInputDeviceManager::DestroyInstance();
        CSettingsManager::DestroyInstance();
        DrainQueue();
    }

    /// One game tick with these keys held.
    void Tick(std::vector<int> keys, uint32_t modifiers = 0)
    {
        keyboard->current = KeyboardState();
        for (int key : keys)
            keyboard->current.keys[key] = 1;
        keyboard->current.modifiers = modifiers;
        application->Update(0.01f);
    }
    /// The flag bytes of the quit queries posted since the last look.
    static std::vector<int> QuitQueries()
    {
        std::vector<int> flags;
        SystemEvent* event = nullptr;
        while (CCommonQueueEventSource::Instance()->Poll(&event))
            if (event->type == SystemEventType::QuitQuery)
                flags.push_back(static_cast<int>(event->w1 & 0xFF));
        return flags;
    }
    static void DrainQueue()
    {
        QuitQueries();
    }
    /// A key event as the system event manager hands it out.
    static SystemEvent KeyEvent(int key, bool down, uint32_t modifiers)
    {
        SystemEvent event;
        event.type = SystemEventType::Key;
        event.w0 = static_cast<uint32_t>(key);
        event.w1 = down ? 1 : 0;
        event.w2 = modifiers;
        return event;
    }
    /// Hands a key event to the system event manager's listeners.
    static void DispatchKey(int key, bool down, uint32_t modifiers)
    {
        SystemEvent event = KeyEvent(key, down, modifiers);
        CSystemEventManager::Instance()->Dispatch(event);
    }
    static bool VersionShown()
    {
        return CApplicationRenderObject::Instance()->GetVersionDisplay()->IsVisible();
    }
    int Collected()
    {
        lua_getglobal(lua, "collected");
        const int value = lua_isnumber(lua, -1) ? static_cast<int>(lua_tointeger(lua, -1)) : 0;
        lua_pop(lua, 1);
        return value;
    }
    static void SetDeveloperLevel(unsigned level)
    {
        CSettingsManager::Instance()
            ->ObtainSection(Name("game"), Settings::USER)
            ->SetUnsigned(Name("developer"), level);
    }

    TestSupport::LogCapture log;
    TestKeyboard* keyboard = nullptr; // owned by the device manager
    CGameApplication* application = nullptr;
    lua_State* lua = nullptr;
};

TEST_F(GameApplicationTest, WithoutALibraryParameterStartUpGoesOnWithAFatalLine)
{
    ASSERT_EQ(log.Texts("game"), std::vector<std::string>{"Library is not specified"});
    EXPECT_NE(CPauseController::InstancePointer(), nullptr);
}

TEST_F(GameApplicationTest, F5HeldTogglesTheVersionLineOnce)
{
    EXPECT_FALSE(VersionShown());
    Tick({kKeyF5});
    Tick({kKeyF5});
    Tick({kKeyF5});
    EXPECT_TRUE(VersionShown());
    Tick({});
    Tick({kKeyF5});
    EXPECT_FALSE(VersionShown());
}

TEST_F(GameApplicationTest, AltF4AndAltXAskToQuitWithFlag0)
{
    struct Case
    {
        std::vector<int> keys;
        uint32_t modifiers;
        std::vector<int> queries;
    };
    const Case cases[] = {
        {{kKeyF4}, kRightAlt, {0}}, {{KeyOf('x')}, kRightAlt, {0}}, {{kKeyF4}, 0, {}},
        {{}, kRightAlt, {}},        {{KeyOf('x')}, kLeftCtrl, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.modifiers);
        Tick(c.keys, c.modifiers);
        Tick(c.keys, c.modifiers); // held: still one query
        EXPECT_EQ(QuitQueries(), c.queries);
        Tick({});
    }
}

// Between two ticks a frame may take longer than a quick tap: the key events count even when no poll saw the key.
TEST_F(GameApplicationTest, ATapBetweenTwoTicksCountsOnceAndAutoRepeatIsNoNewPress)
{
    // Alt+F4 tapped: Alt held at the press is enough, though it is let go before the tick.
    DispatchKey(kKeyF4, true, kRightAlt);
    DispatchKey(kKeyF4, false, kRightAlt);
    Tick({});
    EXPECT_EQ(QuitQueries(), std::vector<int>{0});
    Tick({});
    EXPECT_EQ(QuitQueries(), std::vector<int>{});
    // F4 tapped without Alt asks nothing.
    DispatchKey(kKeyF4, true, 0);
    DispatchKey(kKeyF4, false, 0);
    Tick({});
    EXPECT_EQ(QuitQueries(), std::vector<int>{});

    // F5 tapped toggles; held with the auto-repeat's further down events it toggles once, and the poll seeing it
    // down in the same tick as its event is one press.
    DispatchKey(kKeyF5, true, 0);
    DispatchKey(kKeyF5, false, 0);
    Tick({});
    EXPECT_TRUE(VersionShown());
    DispatchKey(kKeyF5, true, 0);
    Tick({kKeyF5});
    EXPECT_FALSE(VersionShown());
    DispatchKey(kKeyF5, true, 0);
    DispatchKey(kKeyF5, true, 0);
    Tick({kKeyF5});
    EXPECT_FALSE(VersionShown());
    DispatchKey(kKeyF5, false, 0);
    Tick({});
    EXPECT_FALSE(VersionShown());
}

// A busy frame can take a key's press event after that tick's poll, and its release only some ticks later: the poll
// that first sees the key held is the same press, not a new one.
TEST_F(GameApplicationTest, AKeyThePollSeesOnlyAfterItsPressEventIsOnePress)
{
    DispatchKey(kKeyF5, true, 0);
    Tick({});
    EXPECT_TRUE(VersionShown());
    Tick({kKeyF5});
    Tick({kKeyF5});
    EXPECT_TRUE(VersionShown());
    DispatchKey(kKeyF5, false, 0);
    Tick({});
    EXPECT_TRUE(VersionShown());
    // The next tap toggles it off again.
    DispatchKey(kKeyF5, true, 0);
    Tick({});
    DispatchKey(kKeyF5, false, 0);
    Tick({kKeyF5});
    Tick({});
    EXPECT_FALSE(VersionShown());
}

class KeyOrderTest : public GameApplicationTest
{
  protected:
    /// Plays one key's story and answers how many presses the game counted, through the developer key Ctrl+H.
    /// Steps: D and U the key's press and release events, H a tick whose poll sees it held, T a tick whose poll sees
    /// it up, L and G the window's input focus lost and gained.
    int PressesCounted(const std::string& steps)
    {
        SetDeveloperLevel(1);
        const int before = Collected();
        for (char step : steps)
        {
            switch (step)
            {
            case 'D':
            case 'U':
                DispatchKey(KeyOf('h'), step == 'D', kLeftCtrl);
                break;
            case 'H':
                Tick({KeyOf('h')}, kLeftCtrl);
                break;
            case 'T':
                Tick({}, kLeftCtrl);
                break;
            case 'L':
            case 'G': {
                SystemEvent event;
                event.type = step == 'L' ? SystemEventType::InputFocusLost : SystemEventType::InputFocusGained;
                CSystemEventManager::Instance()->Dispatch(event);
                break;
            }
            default:
                ADD_FAILURE() << "unknown step " << step;
            }
        }
        return Collected() - before;
    }
};

// The press event may come before the poll sees the key or after it (SDL sets the polled state when it reads the
// window system's events, which may be a frame before the press event is taken): either way it is one press.
TEST_F(KeyOrderTest, APressIsOnePressWhateverTheOrderOfEventAndPoll)
{
    const struct
    {
        const char* steps;
        int presses;
    } cases[] = {
        {"DHHUT", 1},   // event, then the poll
        {"HDHUT", 1},   // the poll, then the event
        {"HDUT", 1},    // the poll, then press and release in one tick
        {"DUT", 1},     // a tap between two polls
        {"DUHT", 1},    // a tap that the tick's poll, taken before the release, still shows held
        {"DTUHT", 1},   // likewise a tick later
        {"HDHUDUT", 2}, // the poll first, then a second tap
        {"HTDUT", 2},   // a press whose events never came (a full queue drops them), then a tap
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(PressesCounted(c.steps), c.presses);
        Tick({});
    }
}

// A key held while the window loses the focus may be let go elsewhere, and its release never comes: its next press
// once the focus is back counts, once. A key still held when the focus comes back is no new press.
TEST_F(KeyOrderTest, AChangeOfFocusForgetsTheKeysHeld)
{
    const struct
    {
        const char* steps;
        int presses;
    } cases[] = {
        {"DHLGTDHUT", 2}, // released away, then pressed again after a tick
        {"DHLGDHUT", 2},  // pressed again before any tick (the paused game ticks no more)
        {"DHLTGDUT", 2},  // a tap once it is back
        {"DHLGHHUT", 1},  // held all the while
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(PressesCounted(c.steps), c.presses);
        Tick({});
    }
}

// At focus-in SDL 1.2 posts the focus event and sets the polled state from the keyboard as it is (that reading may
// come a frame later), sending no key events; at focus-out it posts the event, then a release for each key it held.
// A key pressed in another window is no press of the game's, however long it is held into the focus; let go and
// pressed again, it counts. The X server's auto-repeat of a held key comes as presses alone where the server takes
// the request for it (SDL drops a press of a key it holds down), so that every release is the key let go. Where it
// does not, a repeat comes as a release and a press, which SDL drops only when their times are within a millisecond:
// on a busy machine both come through in one pass of events, after which SDL repeats the press itself, and a key held
// into the focus, let go and pressed again before the tick, passes for such a pair.
TEST_F(KeyOrderTest, AKeyPressedInAnotherWindowCountsOnlyWhenPressedAgain)
{
    const struct
    {
        const char* steps;
        int presses;     // the server's repeats are presses alone
        int pairPresses; // they come as a release and a press
    } cases[] = {
        {"LGHHT", 0, 0},         // pressed elsewhere, held into the focus, let go
        {"LGHHTDUT", 1, 1},      // then pressed again
        {"LGHHTHDUT", 1, 1},     // pressed again, the poll seeing it before its event
        {"LGHTHT", 0, 0},        // the keyboard read at focus-in a frame late, or a press whose events were lost
        {"LGHUTHT", 1, 1},       // let go in the game, then a press whose events were lost
        {"LGHDUT", 1, 1},        // let go and pressed again before any poll saw it up (the event says so)
        {"LTHGHT", 0, 0},        // held as the pointer entered the window without the focus, then held into the focus
        {"LGDHUT", 1, 1},        // pressed right after the focus came, its event first
        {"DHLUGHHUT", 1, 1},     // pressed here, SDL's release at focus-out, held into the focus again
        {"LGT", 0, 0},           // nothing held
        {"LGHHTUDHUT", 1, 0},    // held into the focus, let go and pressed again within one tick
        {"LGHTUDTUDT", 2, 0},    // and once more within the next
        {"LGHUDHHUT", 1, 0},     // a release and a press in one pass (the server's repeat where it sends pairs)
        {"LGHUDDDHUDHUT", 2, 0}, // likewise, with SDL's own repeats and a second pair
        {"LGHUDHUTHDUT", 2, 1},  // then pressed again
        {"LGHUTDHUT", 1, 1},     // let go in the game and pressed again a tick later
    };
    for (const bool pressesAlone : {true, false})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.steps) + (pressesAlone ? ", repeats as presses" : ", repeats as pairs"));
            keyboard->repeatsAsPressesAlone = pressesAlone;
            EXPECT_EQ(PressesCounted(c.steps), pressesAlone ? c.presses : c.pairPresses);
            Tick({});
        }
}

// Alt+F4 used to close another window leaves both keys down as the window manager hands the focus to the game.
TEST_F(GameApplicationTest, AltF4HeldFromAnotherWindowIntoTheFocusDoesNotQuit)
{
    SystemEvent event;
    event.type = SystemEventType::InputFocusLost;
    CSystemEventManager::Instance()->Dispatch(event);
    event.type = SystemEventType::InputFocusGained;
    CSystemEventManager::Instance()->Dispatch(event);
    Tick({kKeyF4}, kRightAlt);
    Tick({kKeyF4}, kRightAlt);
    EXPECT_EQ(QuitQueries(), std::vector<int>{});
    Tick({}, kRightAlt);
    DispatchKey(kKeyF4, true, kRightAlt);
    Tick({kKeyF4}, kRightAlt);
    EXPECT_EQ(QuitQueries(), std::vector<int>{0});
}

uint32_t s_sdlAppState = 0;
uint32_t FakeSDLAppState()
{
    return s_sdlAppState;
}

// The game's keys as SDL hands them over, through the SDL event source (SDL's dummy video driver gives it a real
// queue): the events are dispatched as the event pump does, and each tick polls the keys SDL holds.
class SDLKeysTest : public GameApplicationTest
{
  protected:
    void SetUp() override
    {
        GameApplicationTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        s_sdlAppState = kFocused & ~SDL_APPINPUTFOCUS;
        CSDLEventSource::SetAppStateReader(&FakeSDLAppState);
        CSDLEventSource::DestroyInstance();
        source = CSDLEventSource::Instance();
        Pump();
    }
    void TearDown() override
    {
        CSDLEventSource::DestroyInstance();
        CSDLEventSource::SetAppStateReader(nullptr);
        SDL_Quit();
        GameApplicationTest::TearDown();
    }

    static void PushActive(bool gain)
    {
        SDL_Event e{};
        e.type = SDL_ACTIVEEVENT;
        e.active.gain = gain ? 1 : 0;
        e.active.state = SDL_APPINPUTFOCUS;
        ASSERT_EQ(SDL_PushEvent(&e), 0);
    }
    static void PushKey(bool down, SDLKey sym, SDLMod mod)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 0);
    }
    /// One pass of events, as the pump makes it.
    void Pump()
    {
        SystemEvent* event = nullptr;
        while (source->Poll(&event))
            CSystemEventManager::Instance()->Dispatch(*event);
        source->Reset();
    }

    static constexpr uint32_t kFocused = SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE;
    CSDLEventSource* source = nullptr;
};

// A key pressed in another window and held as the focus comes to the game, the focus then away and straight back (a
// blink, or the other window closed by that very key: the focus reverts to the game's window and the window manager
// sets it there again), all read in one pass: SDL queues the gain, the loss, the release of its keyboard reset at the
// loss and the gain, and reads the key as held at the last focus-in. The key counts for nothing, held or let go.
TEST_F(SDLKeysTest, AKeyHeldIntoTheFocusThroughABlinkIsNoPress)
{
    const struct
    {
        const char* name;
        SDLKey sym;
        int key;
        SDLMod mod;
        uint32_t modifiers;
    } cases[] = {{"Alt+F4", SDLK_F4, kKeyF4, KMOD_RALT, kRightAlt}, {"F5", SDLK_F5, kKeyF5, KMOD_NONE, 0}};
    for (const bool pressesAlone : {true, false})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (pressesAlone ? ", repeats as presses" : ", repeats as pairs"));
            keyboard->repeatsAsPressesAlone = pressesAlone;
            PushActive(true);
            PushActive(false);
            PushKey(false, c.sym, c.mod);
            PushActive(true);
            s_sdlAppState = kFocused;
            Pump();
            Tick({c.key}, c.modifiers);
            Tick({c.key}, c.modifiers);
            PushKey(false, c.sym, KMOD_NONE);
            Pump();
            Tick({});
            EXPECT_EQ(QuitQueries(), std::vector<int>{});
            EXPECT_FALSE(VersionShown());

            // Pressed in the game, it acts.
            PushKey(true, c.sym, c.mod);
            Pump();
            Tick({c.key}, c.modifiers);
            PushKey(false, c.sym, KMOD_NONE);
            Pump();
            Tick({});
            EXPECT_EQ(QuitQueries(), c.key == kKeyF4 ? std::vector<int>{0} : std::vector<int>{});
            EXPECT_EQ(VersionShown(), c.key == kKeyF5);
            if (VersionShown())
                CApplicationRenderObject::Instance()->ToggleVersion();

            // The focus goes for the next case.
            PushActive(false);
            s_sdlAppState = kFocused & ~SDL_APPINPUTFOCUS;
            Pump();
        }
}

// After a click on a widget that widget holds the focus; the GUI sees the keys first, yet Alt+F4 still quits.
TEST_F(GameApplicationTest, AltF4QuitsWhileAWidgetHasTheFocus)
{
    xguiController* controller = xguiController::Instance();
    auto* button = new xguiWidget;
    button->SetSizeRaw(50, 20);
    controller->GetRootWidget()->AddChild(button);
    controller->SetFocus(button);
    EXPECT_EQ(controller->GetFocusWidget(), button);
    DispatchKey(kKeyF4, true, kRightAlt);
    DispatchKey(kKeyF4, false, kRightAlt);
    Tick({});
    EXPECT_EQ(QuitQueries(), std::vector<int>{0});
    DispatchKey(kKeyF5, true, 0);
    DispatchKey(kKeyF5, false, 0);
    Tick({});
    EXPECT_TRUE(VersionShown());
    xguiController::DestroyInstance();
    xguiEventSource::DestroyInstance();
}

// The game's quit saves the location being left, which a running location switch refuses to deactivate: the quit
// waits for the switch to end, then asks once.
TEST_F(GameApplicationTest, TheGamesQuitWaitsForALocationSwitchToEnd)
{
    application->QuitGame();
    EXPECT_EQ(QuitQueries(), std::vector<int>{1});

    CLocationSwitchController* switches = CLocationSwitchController::Instance();
    ASSERT_TRUE(switches->BeginSwitch(nullptr));
    application->QuitGame();
    Tick({});
    Tick({});
    EXPECT_EQ(QuitQueries(), std::vector<int>{});
    switches->EndSwitch();
    Tick({});
    EXPECT_EQ(QuitQueries(), std::vector<int>{1});
    Tick({});
    EXPECT_EQ(QuitQueries(), std::vector<int>{});
}

// Closing the window under modal questions closes each as Escape does, answering none, and goes on closing: the query
// is held back for a tick, in which the answers reach their askers, then asked again with its flag. A window that will
// not close holds the quit up only once.
TEST_F(GameApplicationTest, AQuitQueryUnderModalWindowsCancelsThemThenAsksAgain)
{
    class StubbornWindow : public xguiWindowWidget
    {
      public:
        bool CanClose(int32_t&) override
        {
            return false;
        }
    };
    xguiController::Instance();
    auto* lower = new xguiWindowWidget(); // the window manager owns them
    auto* upper = new xguiWindowWidget();
    ASSERT_TRUE(lower->Show(true));
    ASSERT_TRUE(upper->Show(true));
    SystemEvent query = MakeQuitEvent(SystemEventType::QuitQuery, 0, 0);
    application->OnSystemEvent(query);
    EXPECT_TRUE(query.IsHandled());
    EXPECT_TRUE(xguiWindowManager::Instance()->GetModalStack().empty());
    EXPECT_EQ(lower->GetModalResult(), xguiWindowWidget::ResultCancel);
    EXPECT_EQ(upper->GetModalResult(), xguiWindowWidget::ResultCancel);
    EXPECT_EQ(QuitQueries(), std::vector<int>{});
    Tick({});
    EXPECT_EQ(QuitQueries(), std::vector<int>{0});
    SystemEvent again = MakeQuitEvent(SystemEventType::QuitQuery, 1, 0);
    application->OnSystemEvent(again);
    EXPECT_FALSE(again.IsHandled());

    auto* stubborn = new StubbornWindow();
    ASSERT_TRUE(stubborn->Show(true));
    SystemEvent first = MakeQuitEvent(SystemEventType::QuitQuery, 0, 0);
    application->OnSystemEvent(first);
    EXPECT_TRUE(first.IsHandled());
    Tick({});
    EXPECT_EQ(QuitQueries(), std::vector<int>{0});
    SystemEvent second = MakeQuitEvent(SystemEventType::QuitQuery, 1, 0);
    application->OnSystemEvent(second);
    EXPECT_FALSE(second.IsHandled()) << "the window that will not close does not keep the program open";
    xguiWindowManager::DestroyInstance();
    xguiController::DestroyInstance();
    xguiEventSource::DestroyInstance();
}

// A modal window's GUI marks the keys handled; a tap of Alt+F4 shorter than a frame still asks to quit.
TEST_F(GameApplicationTest, AltF4TappedUnderAModalWindowAsksToQuit)
{
    xguiController::Instance();
    auto* question = new xguiWindowWidget(); // the window manager owns it
    ASSERT_TRUE(question->Show(true));
    for (bool down : {true, false})
    {
        SystemEvent event = KeyEvent(kKeyF4, down, kRightAlt);
        CSystemEventManager::Instance()->Dispatch(event);
        EXPECT_TRUE(event.IsHandled()) << "the GUI took it";
    }
    Tick({});
    EXPECT_EQ(QuitQueries(), std::vector<int>{0});
    xguiWindowManager::DestroyInstance();
    xguiController::DestroyInstance();
    xguiEventSource::DestroyInstance();
}

TEST_F(GameApplicationTest, DebugKeysActOnlyForDevelopersWithCtrlOrMeta)
{
    struct Case
    {
        unsigned level;
        uint32_t modifiers;
        int collected;
    };
    const Case cases[] = {{0, kLeftCtrl, 0}, {1, 0, 0}, {1, kRightAlt, 0}, {1, kLeftCtrl, 1}, {2, kLeftMeta, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.modifiers));
        SetDeveloperLevel(c.level);
        Tick({KeyOf('h')}, c.modifiers);
        Tick({});
        EXPECT_EQ(Collected(), c.collected);
    }
    // A failing debug function is logged on "script" and the keys go on.
    luaL_dostring(lua, "function SceneEnableDebugVis() error('broken') end");
    Tick({KeyOf('i'), KeyOf('h')}, kLeftCtrl);
    EXPECT_EQ(Collected(), 3);
    EXPECT_TRUE(log.Contains("'SceneEnableDebugVis' error:"));
}

TEST(ScriptCalls, CallLuaFunctionTakesThePushedArgumentsAndReportsErrors)
{
    TestSupport::LogCapture log;
    lua_State* lua = CLuaScriptSystem::Instance()->GetState();
    luaL_dostring(lua, "function Add(a, b) sum = a + b end function Fail() error('no') end");
    const int base = lua_gettop(lua);
    lua_pushinteger(lua, 2);
    lua_pushinteger(lua, 5);
    EXPECT_TRUE(CallLuaFunction(lua, "Add", 2));
    lua_getglobal(lua, "sum");
    EXPECT_EQ(lua_tointeger(lua, -1), 7);
    lua_settop(lua, base);
    EXPECT_FALSE(CallLuaFunction(lua, "Fail", 0));
    EXPECT_FALSE(CallLuaFunction(lua, "Missing", 0));
    EXPECT_EQ(lua_gettop(lua), base);
    const std::vector<std::string> lines = log.Texts("script");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("'Fail' error:", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("'Missing' error:", 0), 0u) << lines[1];
    CLuaScriptSystem::DestroyInstance();
}

// A sound device that notes when everything is paused.
class PauseNotingSound : public CDummySoundDevice
{
  public:
    explicit PauseNotingSound(int& pauses) : m_pauses(pauses)
    {
    }
    void PauseAll() override
    {
        ++m_pauses;
        CDummySoundDevice::PauseAll();
    }

  private:
    int& m_pauses;
};

TEST(PauseController, PausesNestAcrossDeactivationAndFocusLoss)
{
    int pauses = 0;
    ASSERT_TRUE(CSoundDevice::SetActiveDevice(new PauseNotingSound(pauses)));
    CPauseController* controller = CPauseController::Instance();
    auto send = [&](int32_t type) {
        SystemEvent event;
        event.type = type;
        controller->OnSystemEvent(event);
    };
    send(SystemEventType::AppDeactivated);
    send(SystemEventType::InputFocusLost);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(controller->GetSoundCounter(), 2u);
    send(SystemEventType::InputFocusGained);
    EXPECT_EQ(controller->GetVideoCounter(), 1u);
    send(SystemEventType::AppActivated);
    send(SystemEventType::AppActivated); // a resume too many changes nothing
    EXPECT_EQ(controller->GetActivityCounter(), 0u);
    EXPECT_EQ(controller->GetSoundCounter(), 0u);
    EXPECT_EQ(controller->GetVideoCounter(), 0u);
    send(SystemEventType::InputFocusLost);
    EXPECT_EQ(pauses, 2);
    CPauseController::DestroyInstance();
    CSoundDevice::SetActiveDevice(nullptr);
}

} // namespace
