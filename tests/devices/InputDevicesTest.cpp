/*
 * Exercises the SDL 1.2 input devices against the dummy video driver, so SDL supplies a real event
 * queue and polled key, modifier and mouse state. The fixture starts SDL video and fetches the
 * input subsystem and device manager singletons. Tests then either write SDL's polled state and
 * call UpdateAll, or push SDL events and drain the event source, whose listeners feed the mouse
 * device and the mapper. TearDown destroys each singleton before SDL_Quit, so the next test's
 * Instance calls start over. The last tests use a stand-alone device registry and controller
 * manager with a device that records its own deletion.
 */
#include "core/CQueueEventSource.h"
#include "core/CSDLEventSource.h"
#include "core/CSystemEventManager.h"
#include "devices/CInputDeviceManager.h"
#include "devices/CSDLInputBrokerDevice.h"
#include "devices/CSDLInputSubSystem.h"
#include "devices/CSDLKeyboardDevice.h"
#include "devices/CSDLMouseDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// SDL's dummy video driver gives a real event queue and polled state.
class InputDevicesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // SDL 1.2 delivers events only once video is up and a video surface exists, so both steps
        // must succeed before the singletons are fetched.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(320, 240, 0, SDL_SWSURFACE), nullptr) << SDL_GetError();
        // After this the manager is expected to hold three devices (checked in the first test):
        // keyboard, mouse and mapper.
        m_input = CSDLInputSubSystem::Instance();
        m_devices = CInputDeviceManager::Instance();
    }

    void TearDown() override
    {
        CSDLInputSubSystem::DestroyInstance();
        CInputDeviceManager::DestroyInstance();
        CSDLEventSource::DestroyInstance();
        CCommonQueueEventSource::DestroyInstance();
        CSystemEventManager::DestroyInstance();
        SDL_Quit();
    }

    // An ASSERT failing inside this void helper returns only from the helper, and the calling test
    // goes on.
    static void Push(SDL_Event event)
    {
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }
    static void PushButton(Uint8 button)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = button;
        Push(e);
    }
    static void PushKey(SDLKey sym, Uint16 unicode)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.unicode = unicode;
        Push(e);
    }
    // What the event pump does each frame: every queued SDL event passes the source's listeners.
    static void Pump()
    {
        // Each polled event is thrown away; only what the source's listeners do with it matters. A
        // false from Poll ends one pass, and eight passes bound the loop.
        SystemEvent* event = nullptr;
        for (int pass = 0; pass < 8; ++pass)
            while (CSDLEventSource::Instance()->Poll(&event))
            {
            }
    }

    CSDLKeyboardDevice& Keyboard()
    {
        return *m_input->GetKeyboard();
    }
    CSDLMouseDevice& Mouse()
    {
        return *m_input->GetMouse();
    }
    CSDLInputBrokerDevice& Mapper()
    {
        return *m_input->GetMapper();
    }

    // Members are built before SetUp runs, so SDL_VIDEODRIVER is already set when SDL_Init reads
    // it.
    TestSupport::ScopedEnv m_video{"SDL_VIDEODRIVER", "dummy"};
    CSDLInputSubSystem* m_input = nullptr;
    CInputDeviceManager* m_devices = nullptr;
};

TEST_F(InputDevicesTest, KeyboardReportsKeysAndModifiersAndTheMapperAnswersFromIt)
{
    ASSERT_EQ(m_devices->Devices().size(), 3u);
    // SDL_GetKeyState returns SDL's own array, so writing to it fakes held keys with no events;
    // UpdateAll then reads it.
    Uint8* keys = SDL_GetKeyState(nullptr);
    keys[SDLK_LSHIFT] = 1;
    keys[SDLK_a] = 1;
    SDL_SetModState(static_cast<SDLMod>(KMOD_LSHIFT | KMOD_RCTRL));
    m_devices->UpdateAll();
    EXPECT_EQ(Keyboard().current.keys[9], 1);
    EXPECT_EQ(Keyboard().current.keys[46], 1);
    EXPECT_EQ(Keyboard().current.keys[10], 0);
    EXPECT_EQ(Keyboard().current.modifiers, 0x9u);

    // The mapper answers SDL key codes, either-side modifier codes and mouse button codes. Codes
    // outside what is held, including 323, 400 and -1, read false. LeftButton is false because no
    // button is down.
    const struct
    {
        int32_t code;
        bool down;
    } cases[] = {{SDLK_LSHIFT, true},
                 {CInputBrokerDevice::EitherShift, true},
                 {SDLK_a, true},
                 {SDLK_b, false},
                 {CInputBrokerDevice::EitherControl, false},
                 {CInputBrokerDevice::LeftButton, false},
                 {323, false},
                 {400, false},
                 {-1, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Mapper().GetKeyState(c.code), c.down);
    }

    // After release, a second UpdateAll moves the old frame into previous. Reset clears previous
    // as well.
    keys[SDLK_LSHIFT] = 0;
    keys[SDLK_a] = 0;
    SDL_SetModState(KMOD_NONE);
    m_devices->UpdateAll();
    EXPECT_EQ(Keyboard().previous.keys[9], 1);
    EXPECT_EQ(Keyboard().current.keys[9], 0);
    EXPECT_EQ(Keyboard().current.modifiers, 0u);
    Keyboard().Reset();
    EXPECT_EQ(Keyboard().previous.keys[9], 0);
}

TEST_F(InputDevicesTest, WheelAndLastPressComeFromPushedEvents)
{
    // Wheel steps add up as they are polled: down, down, up, down gives 1 + 1 - 1 + 1 = 2.
    PushButton(SDL_BUTTON_WHEELDOWN);
    PushButton(SDL_BUTTON_WHEELDOWN);
    PushButton(SDL_BUTTON_WHEELUP);
    PushButton(SDL_BUTTON_WHEELDOWN);
    PushKey(SDLK_q, 'Q');
    // The last press wins, so the mapper reports the right button. The button carries no
    // character, so 'Q' from the key before it stays as the last character.
    PushButton(SDL_BUTTON_RIGHT);
    Pump();
    EXPECT_EQ(Mouse().current.wheel, 2);
    EXPECT_EQ(Mapper().GetLastCode(), CInputBrokerDevice::RightButton);
    EXPECT_EQ(Mapper().GetLastCharacter(), 'Q');

    // UpdateAll moves the frame's wheel total into previous and clears both the wheel and the
    // mapper's last code.
    m_devices->UpdateAll();
    EXPECT_EQ(Mouse().previous.wheel, 2);
    EXPECT_EQ(Mouse().current.wheel, 0);
    EXPECT_EQ(Mapper().GetLastCode(), 0);

    const struct
    {
        Uint8 button;
        int32_t code;
    } presses[] = {{SDL_BUTTON_LEFT, 324}, {SDL_BUTTON_MIDDLE, 326}, {SDL_BUTTON_RIGHT, 325}};
    for (const auto& p : presses)
    {
        PushButton(p.button);
        Pump();
        EXPECT_EQ(Mapper().GetLastCode(), p.code);
    }
}

TEST_F(InputDevicesTest, MousePositionFollowsEachPointerEventHandedOutBeforeTheNextPoll)
{
    // The warp is pumped and then polled, so the device starts at a known position.
    SDL_WarpMouse(40, 30);
    Pump();
    m_devices->UpdateAll();
    ASSERT_EQ(Mouse().current.x, 40);

    // The events carry their own positions: the device must not lag behind what the game has already been told.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 200;
    move.motion.y = 150;
    Push(move);
    Pump();
    EXPECT_EQ(Mouse().current.x, 200);
    EXPECT_EQ(Mouse().current.y, 150);

    // A button event also carries a position, and the device takes it from the event too.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 210;
    press.button.y = 160;
    Push(press);
    Pump();
    EXPECT_EQ(Mouse().current.x, 210);
    EXPECT_EQ(Mouse().current.y, 160);
}

// The cursor controller gives the mouse back to the system at each loss of focus and takes it at each gain: a change of
// capture must leave SDL's queue whole, the input queued meanwhile and the focus notices among it. A device that does
// not capture (mode 0) has its own kinds dropped as they are polled, unseen by the listeners; the rest still comes.
TEST_F(InputDevicesTest, ACaptureChangeLosesNothingQueuedAndModeZeroDropsTheDevicesOwnKinds)
{
    using namespace SystemEventType;
    // The columns are: capture mode of mouse and keyboard, event types the listeners see in order,
    // and the mapper's last code. With the keyboard at mode 0 the key is dropped, so the last
    // press is the left button. Each list ends in Empty in every mode.
    const struct
    {
        int32_t mouse, keyboard;
        std::vector<int32_t> told;
        int32_t lastCode; ///< the mapper's last press
    } cases[] = {
        {1, 1, {MouseButton, MouseMove, Key, Empty}, SDLK_q},
        {2, 2, {MouseButton, MouseMove, Key, Empty}, SDLK_q}, // a grab as well (none under the dummy driver)
        {0, 1, {Key, Empty}, SDLK_q},
        {1, 0, {MouseButton, MouseMove, Empty}, CInputBrokerDevice::LeftButton},
        {0, 0, {Empty}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "mouse " << c.mouse << ", keyboard " << c.keyboard);
        // Clears the previous case's last code, so the all-zero case can expect 0.
        m_devices->UpdateAll();
        PushButton(SDL_BUTTON_LEFT);
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = 30;
        Push(move);
        PushKey(SDLK_q, 0);
        SDL_Event focus{};
        focus.type = SDL_ACTIVEEVENT;
        focus.active.gain = 1;
        focus.active.state = SDL_APPINPUTFOCUS;
        Push(focus);
        // Capture changes only after everything is queued, so the change happens with SDL's queue
        // full.
        Mouse().SetCapture(c.mouse);
        Keyboard().SetCapture(c.keyboard);

        std::vector<int32_t> told;
        SystemEvent* event = nullptr;
        // Polls directly, not through Pump, to record the order of types handed out.
        while (CSDLEventSource::Instance()->Poll(&event))
            told.push_back(event->type);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(Mapper().GetLastCode(), c.lastCode);
        // Under mouse mode 0 the motion is dropped, so x stays 0.
        EXPECT_EQ(Mouse().current.x, c.mouse == 0 ? 0 : 30);
        // Mode 1 is restored before the next case queues its events.
        Mouse().SetCapture(1);
        Keyboard().SetCapture(1);
    }
}

TEST_F(InputDevicesTest, MouseReportsPositionAndButtonsInEngineOrder)
{
    SDL_WarpMouse(40, 30);
    Pump();
    m_devices->UpdateAll();
    EXPECT_EQ(Mouse().current.x, 40);
    EXPECT_EQ(Mouse().current.y, 30);

    // SDL mask bits are 0x01 left, 0x02 middle, 0x04 right and 0x08 and 0x10 the wheel. Wheel bits
    // (0x18) set no button, and slot 0 is always 0.
    const struct
    {
        uint32_t mask;
        int32_t left, right, middle, extra1, extra2;
    } cases[] = {{0x01, 1, 0, 0, 0, 0}, {0x02, 0, 0, 1, 0, 0}, {0x04, 0, 1, 0, 0, 0},
                 {0x18, 0, 0, 0, 0, 0}, {0x20, 0, 0, 0, 1, 0}, {0x40, 0, 0, 0, 0, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mask);
        MouseState state;
        CSDLMouseDevice::ButtonsFromMask(c.mask, state);
        EXPECT_EQ(state.buttons[0], 0);
        EXPECT_EQ(state.buttons[1], c.left);
        EXPECT_EQ(state.buttons[2], c.right);
        EXPECT_EQ(state.buttons[3], c.middle);
        EXPECT_EQ(state.buttons[4], c.extra1);
        EXPECT_EQ(state.buttons[5], c.extra2);
    }
    EXPECT_EQ(CSDLKeyboardDevice::ModifiersFromSDL(KMOD_RSHIFT | KMOD_LALT | KMOD_RMETA | KMOD_NUM), 0x92u);
}

TEST_F(InputDevicesTest, SubSystemCreatesOnlyMissingDevicesAndLogsEachChange)
{
    // Collects the log texts of the engine.input.sdl channel for the checks below.
    TestSupport::LogCapture log;
    CInputDevice* keyboard = m_input->GetKeyboard();
    // Asking for a keyboard that already exists keeps the same object and logs nothing.
    m_input->CreateDevices(CSDLInputSubSystem::Keyboard);
    EXPECT_EQ(m_input->GetKeyboard(), keyboard);
    EXPECT_TRUE(log.Texts("engine.input.sdl").empty());

    m_input->DestroyDevices(CSDLInputSubSystem::Mouse);
    EXPECT_EQ(m_devices->GetDevice(CInputDevice::Mouse), nullptr);
    EXPECT_FALSE(Mapper().GetKeyState(SDLK_a)); // needs both keyboard and mouse
    // All recreates only the missing mouse, so exactly one unregister and one create are logged.
    m_input->CreateDevices(CSDLInputSubSystem::All);
    EXPECT_EQ(m_devices->GetDevice(CInputDevice::Mouse), m_input->GetMouse());
    EXPECT_EQ(m_devices->GetDevice(Name("SDLMouse")), m_input->GetMouse());
    EXPECT_EQ(log.Texts("engine.input.sdl"),
              (std::vector<std::string>{"Mouse device unregistered", "Mouse device created and registered"}));
}

// Pushes its name into the shared vector when deleted, so the registry's deletion order can be
// checked. Reset and Update do nothing.
struct TestDevice : CInputDevice
{
    TestDevice(int32_t id, const char* name, std::vector<std::string>* deleted)
        : CInputDevice(id, Name(name)), m_deleted(deleted)
    {
    }
    ~TestDevice() override
    {
        m_deleted->push_back(GetName().str());
    }
    void Reset() override
    {
    }
    void Update() override
    {
    }
    std::vector<std::string>* m_deleted;
};

TEST(InputDeviceManager, LaterDeviceTakesTheIdUntilItGoes)
{
    std::vector<std::string> deleted;
    CInputDeviceManager registry;
    auto* first = new TestDevice(2, "first", &deleted);
    auto* second = new TestDevice(2, "second", &deleted);
    auto* same = new TestDevice(7, "first", &deleted);
    registry.RegisterDevice(first);
    registry.RegisterDevice(second);
    // Same name as first but id 7: the name lookup below still returns first.
    registry.RegisterDevice(same);
    registry.RegisterDevice(first); // listed once only
    registry.RegisterDevice(nullptr);
    EXPECT_EQ(registry.Devices().size(), 3u);
    EXPECT_EQ(registry.GetDevice(2), second);
    EXPECT_EQ(registry.GetDevice(Name("first")), first); // a name already taken keeps its device

    // Unregistering deletes the device, and an id lookup falls back to the earlier device with
    // that id.
    registry.UnregisterDevice(second);
    EXPECT_EQ(registry.GetDevice(2), first);
    registry.UnregisterDevice(first);
    EXPECT_EQ(registry.GetDevice(2), nullptr);
    EXPECT_EQ(registry.GetDevice(Name("first")), nullptr);
    EXPECT_EQ(registry.GetDevice(7), same);
    registry.Clear();
    // second and first went at their unregisters; Clear deleted the remaining one, also named
    // "first".
    EXPECT_EQ(deleted, (std::vector<std::string>{"second", "first", "first"}));
    EXPECT_TRUE(registry.Devices().empty());
}

TEST(InputControllerManager, EnabledControllersSeeEveryDeviceInOrder)
{
    // Records the id of each device it is shown.
    struct Recorder : CInputController
    {
        void OnInput(CInputDevice* device) override
        {
            seen.push_back(device->GetId());
        }
        std::vector<int32_t> seen;
    };
    std::vector<std::string> deleted;
    CInputDeviceManager registry;
    registry.RegisterDevice(new TestDevice(1, "a", &deleted));
    registry.RegisterDevice(new TestDevice(3, "b", &deleted));
    Recorder on;
    Recorder off;
    off.SetEnabled(false);
    CInputControllerManager controllers;
    controllers.AddController(&on);
    controllers.AddController(&off);
    // Adding the same controller twice does not repeat its calls: it sees ids 1 and 3 once each,
    // in registration order, while the disabled one sees nothing.
    controllers.AddController(&on);
    controllers.Dispatch(registry);
    EXPECT_EQ(on.seen, (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(off.seen.empty());
}

} // namespace
