#include "core/CQueueEventSource.h"
#include "core/CSDLEventSource.h"
#include "core/CSystemEventManager.h"
#include "core/SDLKeyTable.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

uint32_t s_fakeState = 0;
uint32_t FakeAppState()
{
    return s_fakeState;
}

// SDL's dummy video driver gives a real event queue to push into.
class SDLEventSourceTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        s_fakeState = SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE;
        CSDLEventSource::SetAppStateReader(&FakeAppState);
        CSDLEventSource::DestroyInstance();
        m_source = CSDLEventSource::Instance();
    }
    void TearDown() override
    {
        CSDLEventSource::DestroyInstance();
        CSDLEventSource::SetAppStateReader(nullptr);
        CCommonQueueEventSource::DestroyInstance();
        CSystemEventManager::DestroyInstance();
        SDL_Quit();
    }

    static void Push(SDL_Event event)
    {
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }

    /// SDL's notice that the input focus came (`gain`) or went.
    static SDL_Event InputFocus(bool gain)
    {
        SDL_Event e{};
        e.type = SDL_ACTIVEEVENT;
        e.active.gain = gain ? 1 : 0;
        e.active.state = SDL_APPINPUTFOCUS;
        return e;
    }

    static void PushKey(bool down, SDLKey sym, SDLMod mod, Uint16 unicode)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.keysym.unicode = unicode;
        Push(e);
    }

    static void PushButton(bool down, Uint8 button, Uint16 x, Uint16 y)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }

    // One drain of the source, as the pump does it.
    std::vector<SystemEvent> Drain()
    {
        std::vector<SystemEvent> events;
        SystemEvent* event = nullptr;
        while (m_source->Poll(&event))
            events.push_back(*event);
        EXPECT_EQ(event, nullptr);
        m_source->Reset();
        return events;
    }

    CSDLEventSource* m_source = nullptr;
};

TEST_F(SDLEventSourceTest, KeysBecomeKeyAndCharacterEvents)
{
    PushKey(true, SDLK_a, SDLMod(KMOD_LSHIFT | KMOD_RCTRL | KMOD_CAPS | KMOD_RMETA), 'A');
    PushKey(false, SDLK_a, KMOD_NONE, 'A');
    PushKey(true, SDLK_F12, KMOD_LALT, 0);
    std::vector<SystemEvent> events = Drain();
    ASSERT_EQ(events.size(), 4u);

    EXPECT_EQ(events[0].type, SystemEventType::Key);
    EXPECT_EQ(events[0].w0, 46); // engine code of 'a'
    EXPECT_EQ(events[0].w1, 1);
    EXPECT_EQ(events[0].w2, 0x1 | 0x8 | 0x80); // caps lock dropped

    EXPECT_EQ(events[1].type, SystemEventType::Character);
    EXPECT_EQ(events[1].w0, 46);
    EXPECT_EQ(events[1].w1, 1);
    EXPECT_EQ(events[1].w2, 0x1 | 0x8 | 0x80);
    EXPECT_EQ(events[1].w3, 'A');

    // A release never carries a character.
    EXPECT_EQ(events[2].type, SystemEventType::Key);
    EXPECT_EQ(events[2].w1, 0);

    EXPECT_EQ(events[3].w0, 109); // F12
    EXPECT_EQ(events[3].w2, 0x10);
    for (const SystemEvent& e : events)
        EXPECT_EQ(e.flags, 0u);
}

TEST_F(SDLEventSourceTest, MouseButtonsWheelAndMotion)
{
    PushButton(true, SDL_BUTTON_WHEELUP, 10, 20);
    PushButton(false, SDL_BUTTON_WHEELUP, 10, 20);
    PushButton(true, SDL_BUTTON_WHEELDOWN, 11, 21);
    PushButton(true, SDL_BUTTON_RIGHT, 65535, 2);
    PushButton(false, SDL_BUTTON_MIDDLE, 3, 4);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 640;
    motion.motion.y = 480;
    Push(motion);

    struct Expected
    {
        int32_t type;
        intptr_t w0, w1, w2, w3;
    };
    const Expected expected[] = {
        {SystemEventType::MouseWheel, 10, 20, -1, 0}, {SystemEventType::MouseButton, 10, 20, 0, 0},
        {SystemEventType::MouseWheel, 11, 21, 1, 0},  {SystemEventType::MouseButton, 65535, 2, 2, 1},
        {SystemEventType::MouseButton, 3, 4, 3, 0},   {SystemEventType::MouseMove, 640, 480, 0, 0},
    };
    std::vector<SystemEvent> events = Drain();
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].type, expected[i].type);
        EXPECT_EQ(events[i].w0, expected[i].w0);
        EXPECT_EQ(events[i].w1, expected[i].w1);
        EXPECT_EQ(events[i].w2, expected[i].w2);
        EXPECT_EQ(events[i].w3, expected[i].w3);
    }
}

struct RawListener : CSDLEventSourceListener
{
    void OnSDLEvent(const SDL_Event* event) override
    {
        types.push_back(event->type);
    }
    std::vector<int> types;
};

// SDL sets the polled key state as it reads the window system's events, so a key behind an expose notice is
// already down for the keyboard device: the drain goes past what it does not translate, in the same pass.
TEST_F(SDLEventSourceTest, QuitResizeAndKeysBehindUntranslatedKinds)
{
    RawListener raw;
    m_source->AddListener(&raw);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    SDL_Event joystick{};
    joystick.type = SDL_JOYAXISMOTION;
    Push(joystick);
    SDL_Event resize{};
    resize.type = SDL_VIDEORESIZE;
    resize.resize.w = 1024;
    resize.resize.h = 768;
    Push(resize);
    SDL_Event expose{};
    expose.type = SDL_VIDEOEXPOSE;
    Push(expose);
    PushKey(true, SDLK_F5, KMOD_NONE, 0);

    std::vector<SystemEvent> events = Drain();
    m_source->RemoveListener(&raw);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, SystemEventType::QuitQuery);
    EXPECT_EQ(events[0].w0, 0);
    EXPECT_EQ(events[0].w1 & 0xFFFF, 0x0100); // flag byte 0, then 1
    EXPECT_EQ(events[1].type, SystemEventType::DisplayChange);
    EXPECT_EQ(events[1].w0, 0);
    EXPECT_EQ(events[1].w1, 1024);
    EXPECT_EQ(events[1].w2, 768);
    EXPECT_EQ(events[2].type, SystemEventType::Key);
    EXPECT_EQ(events[2].w0, 102); // F5
    EXPECT_EQ(raw.types,
              (std::vector<int>{SDL_QUIT, SDL_JOYAXISMOTION, SDL_VIDEORESIZE, SDL_VIDEOEXPOSE, SDL_KEYDOWN}));
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_ALLEVENTS), 0);
}

std::vector<int32_t> Types(const std::vector<SystemEvent>& events)
{
    std::vector<int32_t> types;
    for (const SystemEvent& e : events)
        types.push_back(e.type);
    return types;
}

TEST_F(SDLEventSourceTest, ActivationEventsFollowTheApplicationState)
{
    SDL_Event active{};
    active.type = SDL_ACTIVEEVENT;
    s_fakeState = 0; // minimised: every bit lost
    Push(active);
    PushKey(true, SDLK_SPACE, KMOD_NONE, 0);
    EXPECT_EQ(Types(Drain()), (std::vector<int32_t>{0, 16, 14, 11, 1}));

    s_fakeState = SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE;
    Push(active);
    EXPECT_EQ(Types(Drain()), (std::vector<int32_t>{0, 15, 13, 12}));

    // An activation notice with no change of state yields the empty event alone.
    Push(active);
    EXPECT_EQ(Types(Drain()), (std::vector<int32_t>{0}));
}

// X hands SDL a focus-out and the focus-in after it in one read when the focus goes to another window and comes back
// within a frame (a key pressed there meanwhile): the state read afterwards is unchanged, yet both changes are told,
// in order, so that the keys held at the focus-in are known to come from elsewhere.
TEST_F(SDLEventSourceTest, AFocusLostAndRegainedBetweenTwoReadsIsToldBothWays)
{
    const SDL_Event lost = InputFocus(false);
    const SDL_Event gained = InputFocus(true);
    Push(lost);
    Push(gained);
    PushKey(true, SDLK_F5, KMOD_NONE, 0);
    EXPECT_EQ(Types(Drain()), (std::vector<int32_t>{0, 14, 0, 13, 1}));

    // Told as the state is read as well: a notice naming a change the state already shows adds nothing.
    s_fakeState = SDL_APPMOUSEFOCUS | SDL_APPACTIVE;
    Push(lost);
    EXPECT_EQ(Types(Drain()), (std::vector<int32_t>{0, 14}));
}

// A key pressed in another window and held as the focus comes, the focus then away and back at once (or the other
// window closed, the focus reverted to the game's and set there again): SDL reads it all in one go. At the loss it
// queues its notice and then a release for each key it holds (its keyboard reset); at the focus-in it reads the keys
// as they are into its state. Its state ends "focused", the key down. The game is told the changes and the release in
// the order SDL queued them: the release comes with the focus away, so it is no release of a key held here.
TEST_F(SDLEventSourceTest, AReleaseQueuedBetweenALossAndAGainIsToldBetweenThem)
{
    const uint32_t focused = SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE;
    s_fakeState = focused & ~SDL_APPINPUTFOCUS;
    EXPECT_EQ(Types(Drain()), (std::vector<int32_t>{14}));

    const SDL_Event gained = InputFocus(true);
    const SDL_Event lost = InputFocus(false);
    Push(gained);
    Push(lost);
    PushKey(false, SDLK_F4, KMOD_LALT, 0);
    Push(gained);
    s_fakeState = focused;
    EXPECT_EQ(Types(Drain()), (std::vector<int32_t>{0, 13, 0, 14, 1, 0, 13}));

    // Twice over in one read, and the state read at the end adds nothing.
    Push(lost);
    PushKey(false, SDLK_F5, KMOD_NONE, 0);
    Push(gained);
    Push(lost);
    PushKey(false, SDLK_F5, KMOD_NONE, 0);
    Push(gained);
    EXPECT_EQ(Types(Drain()), (std::vector<int32_t>{0, 14, 1, 0, 13, 0, 14, 1, 0, 13}));
}

// SDL_EventState, called while a focus loss is handled, reads the window system's events into SDL's state and then
// empties SDL's queue: a focus-in read on the way is in the state, its notice gone, and so is the player's input queued
// with it. Such a change is told from the state once the queue is read to its end, and a wait does not begin while the
// state differs from the one told.
TEST_F(SDLEventSourceTest, AFocusGainWhoseNoticeSDLThrewAwayIsToldFromItsState)
{
    const uint32_t focused = SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE;
    const SDL_Event lost = InputFocus(false);
    const SDL_Event gained = InputFocus(true);
    const auto loseTheGain = [&] {
        s_fakeState = focused;
        Push(gained);
        SDL_Event bitbucket;
        while (SDL_PollEvent(&bitbucket) > 0)
        {
        }
    };

    s_fakeState = focused & ~SDL_APPINPUTFOCUS;
    Push(lost);
    std::vector<int32_t> types;
    SystemEvent* event = nullptr;
    while (m_source->Poll(&event))
    {
        types.push_back(event->type);
        if (event->type == SystemEventType::InputFocusLost)
            loseTheGain();
    }
    EXPECT_EQ(types, (std::vector<int32_t>{0, 14, 13}));

    // Lost between the last drain and the wait: the wait returns at once, and the next drain tells the gain.
    s_fakeState = focused & ~SDL_APPINPUTFOCUS;
    Push(lost);
    EXPECT_EQ(Types(Drain()), (std::vector<int32_t>{0, 14}));
    loseTheGain();
    std::mutex mutex;
    std::condition_variable done;
    bool waited = false;
    bool wokenByWatchdog = false;
    // Should the wait block, a wake-up ends it after a while, so that the test fails instead of hanging.
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!done.wait_for(lock, std::chrono::seconds(10), [&] { return waited; }))
        {
            wokenByWatchdog = true;
            CSDLEventSource::WakeWaiter();
        }
    });
    EXPECT_TRUE(CSDLEventSource::WaitForEvent());
    {
        std::lock_guard<std::mutex> lock(mutex);
        waited = true;
    }
    done.notify_one();
    watchdog.join();
    EXPECT_FALSE(wokenByWatchdog) << "the wait blocked with the focus back";
    EXPECT_EQ(Types(Drain()), (std::vector<int32_t>{13}));
}

TEST_F(SDLEventSourceTest, ListenersSeeRawEventsButNotWakeUps)
{
    RawListener raw;
    m_source->AddListener(&raw);
    CSDLEventSource::WakeWaiter();
    CSDLEventSource::WakeWaiter(); // one wake-up at a time
    SDL_Event joystick{};
    joystick.type = SDL_JOYBUTTONDOWN;
    Push(joystick);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(raw.types, (std::vector<int>{SDL_JOYBUTTONDOWN}));
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_ALLEVENTS), 0);
    m_source->RemoveListener(&raw);
}

TEST_F(SDLEventSourceTest, QuitPushedToTheCommonQueueWakesTheWait)
{
    CCommonQueueEventSource::Instance()->Push(MakeQuitEvent(SystemEventType::Quit, 1, 0));
    // Would block forever without the wake-up.
    ASSERT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_ALLEVENTS), 1);
    EXPECT_TRUE(CSDLEventSource::WaitForEvent());
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_ALLEVENTS), 1); // the wait leaves it queued
    EXPECT_TRUE(Drain().empty());                                           // the source swallows it
    // The next push wakes again.
    CCommonQueueEventSource::Instance()->Push(MakeQuitEvent(SystemEventType::Quit, 1, 0));
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_ALLEVENTS), 1);
}

TEST(SDLKeyTableTest, Codes)
{
    const struct
    {
        int sym, code;
    } keys[] = {{27, 1},   {8, 2},    {13, 4},  {304, 9},  {303, 10}, {19, 22}, {127, 31},
                {274, 35}, {48, 36},  {57, 45}, {122, 71}, {96, 72},  {47, 82}, {256, 83},
                {266, 97}, {282, 98}, {1, 0},   {-1, 0},   {323, 0}};
    for (const auto& k : keys)
    {
        SCOPED_TRACE(k.sym);
        EXPECT_EQ(SDLKeyTable::KeyCode(k.sym), k.code);
    }
    const int buttons[] = {0, 1, 3, 2, 0, 0, 4, 5, 0};
    for (int b = 0; b < 9; ++b)
        EXPECT_EQ(SDLKeyTable::ButtonCode(b), buttons[b]) << b;
}

} // namespace
