/*
 * Tests the game's phase flow: how the controller registers and switches phases, the game's table
 * of which phase follows which given the library slot states, the loading bar's geometry, and
 * whole runs over real locations. Probe phases and the PhaseNotes listener write into a Log, so
 * each test compares one ordered list of enterings and leavings; Take empties that list between
 * checks. The flow fixtures publish a boot library with a start script and create the phase
 * Manager, which registers the game's phases with the Controller. Tick then drives frames until a
 * named phase is current. Each test destroys the singletons it made and resets the slot states, so
 * the next test starts fresh.
 */
#include "LocationFixture.h"

#include "devices/Presentation.h"
#include "game/flow/GamePhasesController.h"
#include "game/flow/GamePhasesGameBootstrapPhase.h"
#include "game/flow/GamePhasesLocationPhases.h"
#include "game/flow/GamePhasesManager.h"
#include "game/flow/GamePhasesSimplePhases.h"
#include "game/flow/GamePhasesTransitions.h"
#include "game/flow/GameResourcesManager.h"
#include "game/locations/CLocationTransitionEffect.h"
#include "game/locations/CLocationTransitionEffectFactory.h"
#include "game/locations/CLocationTransitionEffectManager.h"
#include "game/locations/CLocationTransitionEffectProvider.h"
#include "tests/render/FakeDevice.h"
#include "tests/support/LibraryLoading.h"

using namespace LocationTest;
using namespace Game::Phases;
namespace Slots = Game::Resources;

namespace
{

// A phase that notes its entering and leaving, finished when told.
class Probe : public Phase
{
  public:
    // The Log is held by reference, so it must outlive the probe; several probes may share one
    // Log, which keeps their notes in a single order.
    Probe(const char* name, Log& notes) : Phase(Name(name)), m_notes(notes)
    {
    }
    bool IsFinished() override
    {
        // The test sets this flag to decide when the controller may switch away.
        return finished;
    }
    void Update(float) override
    {
        // Updates are noted too, which shows that a phase is still updated on the frame it reports
        // itself finished.
        m_notes.push_back("update " + GetName().str());
    }
    void Enter() override
    {
        m_notes.push_back("enter " + GetName().str());
    }
    void Leave() override
    {
        m_notes.push_back("leave " + GetName().str());
    }
    bool finished = false;

  private:
    Log& m_notes;
};

// Notes which phase became current and which stopped being so.
class PhaseNotes : public PhaseListener
{
  public:
    void OnPhaseEntered(Phase& phase) override
    {
        notes.push_back("enter " + phase.GetName().str());
    }
    void OnPhaseLeft(Phase& phase) override
    {
        notes.push_back("leave " + phase.GetName().str());
    }
    // Swaps the notes out, so each check sees only what happened since the last Take.
    Log Take()
    {
        Log taken;
        taken.swap(notes);
        return taken;
    }
    Log notes;
};

// Sets every slot from kLibraryCursor to kLibrarySplash inclusive; the tests call it to put states
// back to none so no state leaks into the next test.
void SetAllSlots(int state)
{
    for (int slot = Slots::kLibraryCursor; slot <= Slots::kLibrarySplash; ++slot)
        Slots::Manager::Instance()->SetState(slot, state);
}

TEST(PhaseController, AddPhaseRefusesNoneEmptyNamesAndTakenNames)
{
    TestSupport::LogCapture log;
    Log notes;
    PhasePtr first(new Probe("first", notes));
    PhasePtr twin(new Probe("first", notes));
    // Each case feeds one phase to AddPhase and states whether it should be added and which single
    // error line, if any, should be logged.
    struct Case
    {
        PhasePtr phase;
        bool added;
        const char* message; // null: none
    };
    const Case cases[] = {
        {first, true, nullptr},
        {PhasePtr(), false, "AddPhase(): invalid phase"},
        {PhasePtr(new Probe("", notes)), false, "AddPhase(): invalid phase name"},
        {twin, false, "AddPhase(): duplicate phase name \"first\""},
        {first, false, "AddPhase(): duplicate phase name \"first\""}, // the very phase registered under the name
    };
    for (const Case& c : cases)
    {
        log.Clear();
        // The log is cleared before each call, so exactly the message of that one call is checked.
        EXPECT_EQ(Controller::Instance()->AddPhase(c.phase), c.added);
        const std::vector<std::string> texts = log.Texts("game.phase.controller");
        if (c.message)
        {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], c.message);
            EXPECT_EQ(log.Entries().back().level, LOG_ERROR);
        }
        else
            EXPECT_TRUE(texts.empty());
    }
    // Of the five attempts only the first succeeds, so one phase remains, still findable under its
    // name.
    EXPECT_EQ(Controller::Instance()->GetPhases().size(), 1u);
    EXPECT_EQ(Controller::Instance()->FindPhase(Name("first")), first);
    // The controller is a singleton; destroying it keeps these phases out of later tests.
    Controller::DestroyInstance();
}

// A finished phase is left before its successor is entered; a phase not finished stays; the current phase removed
// is left; setting the current phase again does nothing.
TEST(PhaseController, SwitchesOnlyFromFinishedPhasesLeavingBeforeEntering)
{
    Log notes;
    auto* a = new Probe("a", notes);
    auto* b = new Probe("b", notes);
    PhasePtr pa(a), pb(b);
    class Next : public PhaseTransitionController
    {
      public:
        explicit Next(PhasePtr target) : m_target(std::move(target))
        {
        }
        // Always names the same successor, whatever the current phase is.
        PhasePtr GetNextPhase(const PhasePtr&) override
        {
            return m_target;
        }
        PhasePtr m_target;
    };
    Controller* controller = Controller::Instance();
    ASSERT_TRUE(controller->AddPhase(pa));
    ASSERT_TRUE(controller->AddPhase(pb));
    // A null transition controller is refused.
    EXPECT_FALSE(controller->SetTransitionController(nullptr));
    controller->Update(0.1f); // nothing current and no transitions: nothing happens
    EXPECT_EQ(controller->GetPhase(), nullptr);
    ASSERT_TRUE(controller->SetTransitionController(new Next(pb)));
    // The second SetPhase with the phase already current adds nothing, so the notes hold a single
    // "enter a".
    controller->SetPhase(pa);
    controller->SetPhase(pa);
    // a is not finished yet, so this update only notes "update a" and a stays current.
    controller->Update(0.1f);
    a->finished = true;
    // a is updated first ("update a"), then found finished, so it is left before b is entered.
    controller->Update(0.1f);
    EXPECT_EQ(controller->GetPhase(), pb);
    // Removing the current phase leaves it ("leave b") and leaves no phase current.
    EXPECT_TRUE(controller->RemovePhase(pb));
    EXPECT_FALSE(controller->RemovePhase(PhasePtr()));
    EXPECT_EQ(controller->GetPhase(), nullptr);
    EXPECT_EQ((Log{"enter a", "update a", "update a", "leave a", "enter b", "leave b"}), notes);
    Controller::DestroyInstance();
}

// The game's order of phases, every row of it: the phase current when asked, the library states, the successor.
TEST(PhaseTransitions, TheGamesOrderOfPhases)
{
    // One row per case: the phase that is current, the splash and interface slot states, whether
    // the other slots are still loading, the successor expected and the first-time flag expected
    // afterwards.
    struct Case
    {
        const char* current; // "" for none
        int splash, ui;
        bool othersLoading;
        const char* next; // "" for none
        bool firstTimeAfter;
    };
    // Short names for the three slot states so the table stays readable.
    constexpr int N = Slots::kStateNone, L = Slots::kStateLoading, D = Slots::kStateLoaded;
    const Case cases[] = {
        {"", L, N, true, "", true}, // the splash library still loads: asked again
        {"", D, L, true, "splash", false},
        {"", N, D, false, "", false}, // no splash library: never asked again
        {"splash", D, L, false, "loading", true},
        {"splash", D, D, true, "loading", true},
        {"splash", D, D, false, "prologue", true},
        {"splash", D, N, false, "", true},
        {"loading", D, D, false, "prologue", true},
        {"prologue", D, D, false, "mainmenu", true},
        {"location-leave", D, D, false, "location-loading", true},
        {"location-loading", D, D, false, "location-enter", true},
        {"location-enter", D, D, false, "dummy", true},
        {"epilogue", D, D, false, "quit", true},
        {"quit", D, D, false, "", true},
        {"dummy", D, D, false, "dummy", true},
        {"mainmenu", D, D, false, "dummy", true},
    };
    TestSupport::LogCapture log;
    // Creating the Manager registers the game's phases, so FindPhase can resolve each name in the
    // table.
    Manager::Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.current) + " splash " + std::to_string(c.splash) + " ui " + std::to_string(c.ui));
        // The other slots are set first, then splash and interface are overwritten, so only those
        // two take the row's own values.
        SetAllSlots(c.othersLoading ? L : D);
        Slots::Manager::Instance()->SetState(Slots::kLibrarySplash, c.splash);
        Slots::Manager::Instance()->SetState(Slots::kLibraryUi, c.ui);
        // A new transitions object for each row, so the first-time flag starts from its initial
        // value every time.
        PhaseTransitionControllerImplementation transitions;
        const PhasePtr current = *c.current ? Controller::Instance()->FindPhase(Name(c.current)) : PhasePtr();
        // Stops the row if a named phase was not registered, rather than asking with a null phase
        // by mistake.
        ASSERT_EQ(current == nullptr, *c.current == '\0');
        const PhasePtr next = transitions.GetNextPhase(current);
        EXPECT_EQ(next ? next->GetName().str() : "", c.next);
        EXPECT_EQ(transitions.IsFirstTime(), c.firstTimeAfter);
    }
    // The two dead ends name the library they miss.
    EXPECT_TRUE(log.Contains("\"lib-splash\""));
    EXPECT_TRUE(log.Contains("\"lib-ui\""));
    Manager::DestroyInstance();
    // Destroying the Manager also removes its phases from the Controller.
    EXPECT_TRUE(Controller::Instance()->GetPhases().empty());
    Controller::DestroyInstance();
    SetAllSlots(N);
}

// Draws the loading bar.
class BarDevice : public FakeDevice
{
  public:
    struct Line
    {
        float x1, y1, x2, y2;
        uint32_t argb;
        float z;
    };
    // Records each line so the test can check the bar's frame corner by corner.
    void DrawLine(float x1, float y1, float x2, float y2, uint32_t argb, float z) override
    {
        lines.push_back({x1, y1, x2, y2, argb, z});
    }
    std::vector<Line> lines;
};

TEST(LoadingPhase, TheBarAt1024x768FullAndAtOneTenth)
{
    auto* device = new BarDevice();
    CGraphicsDevice::SetActiveDevice(device);
    Graphics::DisplayMode mode = device->GetPresentation().GetDisplayMode();
    mode.width = 1024;
    mode.height = 768;
    device->GetPresentation().SetDisplayMode(mode);
    GameBootstrapPhase phase;

    // The frame the test expects at 1024x768: 513 wide (255.5 to 768.5) and 40 high (363.5 to
    // 403.5); the fill sits inset by 4.48 on each side.
    const float left = 255.5f, right = 768.5f, top = 363.5f, bottom = 403.5f, inset = 4.48f;
    struct Case
    {
        int loading; // slots in state 1
        float progress;
    };
    // With no slot loading the bar is full; with slots 1 to 9 loading the expected fill is one
    // tenth.
    for (const Case& c : {Case{0, 1.0f}, Case{9, 0.1f}})
    {
        SCOPED_TRACE(c.loading);
        SetAllSlots(Slots::kStateNone);
        for (int slot = 1; slot <= c.loading; ++slot)
            Slots::Manager::Instance()->SetState(slot, Slots::kStateLoading);
        device->lines.clear();
        device->quads.clear();
        phase.Render();

        // The four frame lines, drawn clockwise from the top left corner.
        const float expected[4][4] = {{left, top, right, top},
                                      {right, top, right, bottom},
                                      {right, bottom, left, bottom},
                                      {left, bottom, left, top}};
        ASSERT_EQ(device->lines.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
        {
            const BarDevice::Line& line = device->lines[i];
            EXPECT_FLOAT_EQ(line.x1, expected[i][0]);
            EXPECT_FLOAT_EQ(line.y1, expected[i][1]);
            EXPECT_FLOAT_EQ(line.x2, expected[i][2]);
            EXPECT_FLOAT_EQ(line.y2, expected[i][3]);
            EXPECT_EQ(line.argb, 0xFFFFFFFFu);
            EXPECT_FLOAT_EQ(line.z, 0.5f);
        }
        ASSERT_EQ(device->quads.size(), 1u);
        const Graphics::Quad& quad = device->quads[0];
        // For progress 0.1: x0 = 255.5 + 4.48 = 259.98, the fillable span is 764.02 - 259.98 =
        // 504.04, so x1 = 259.98 + 50.404 = 310.384; at progress 1.0, x1 reaches 764.02.
        const float x0 = left + inset, x1 = x0 + (right - inset - x0) * c.progress;
        const float y0 = top + inset, y1 = bottom - inset;
        // Corners run clockwise with u and v spanning 0 to 1; y0 is 367.98 and y1 is 399.02.
        const float corners[4][4] = {{x0, y0, 0, 0}, {x1, y0, 1, 0}, {x1, y1, 1, 1}, {x0, y1, 0, 1}};
        EXPECT_EQ(quad.texture, -1);
        EXPECT_EQ(quad.blend, 18);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(quad.v[i].x, corners[i][0], 1e-3f);
            EXPECT_NEAR(quad.v[i].y, corners[i][1], 1e-3f);
            EXPECT_EQ(quad.v[i].u, corners[i][2]);
            EXPECT_EQ(quad.v[i].v, corners[i][3]);
            EXPECT_EQ(quad.v[i].color, 0xFFFFFFFFu);
            EXPECT_FLOAT_EQ(quad.v[i].z, 0.5f);
        }
    }
    // The device is deactivated so no later test draws onto it.
    CGraphicsDevice::SetActiveDevice(nullptr);
    SetAllSlots(Slots::kStateNone);
}

// The game's phases over real locations: the first phases up to the main menu, then a switch into "hall".
class GamePhasesFlowTest : public LocationFixture
{
  protected:
    void SetUp() override
    {
        LocationFixture::SetUp();
        WriteLocation("mainmenu");
        WriteLocation("hall");
        // The main menu's description carries the mode param plus any extra params that a derived
        // fixture set before this SetUp runs.
        Describe(Description("mainmenu", Param("mode", "string", "mainmenu") + mainMenuParams) +
                 Description("hall", hallParams));
        // The start script counts how many times it has run in a Lua global.
        Write("init.lua", "inits = (inits or 0) + 1");
        Write("boot.xml", "<library>" + Resource("resource", "script-init", "init.lua") + "</library>");
        TestSupport::LoadAndPublishLibrary("boot.xml");
        SetAllSlots(Slots::kStateNone);
        Manager::Instance();
        for (const PhasePtr& phase : Controller::Instance()->GetPhases())
            phase->AddListener(&phases);
        listener.Take();
    }
    void TearDown() override
    {
        for (const PhasePtr& phase : Controller::Instance()->GetPhases())
            phase->RemoveListener(&phases);
        Manager::DestroyInstance();
        Controller::DestroyInstance();
        CLocationTransitionEffectManager::DestroyInstance();
        CLocationTransitionEffectFactory::DestroyInstance();
        CLocationTransitionEffectProvider::DestroyInstance();
        SetAllSlots(Slots::kStateNone);
        LocationFixture::TearDown();
    }
    /// A game frame: the update units, then the phases, then the events.
    void Tick()
    {
        // The order matters: units update, then the phase controller, then posted events are
        // handled.
        Frame();
        Controller::Instance()->Update(1.0f / 30.0f);
        CSystemEventManager::Instance()->PumpAll();
    }
    std::string Current() const
    {
        const PhasePtr& phase = Controller::Instance()->GetPhase();
        return phase ? phase->GetName().str() : "";
    }
    void TicksUntilPhase(const char* name)
    {
        // Bounded at 5000 ticks with a 1 ms sleep each, which leaves time for loading work; the
        // assert then fails if the phase never came.
        for (int tick = 0; tick < 5000 && Current() != name; ++tick)
        {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(Current(), name);
    }

    PhaseNotes phases;
    std::string mainMenuParams;
    std::string hallParams;
};

TEST_F(GamePhasesFlowTest, FirstPhasesThenASwitchFromNoLocationThenOneFromTheMainMenu)
{
    Slots::Manager::Instance()->SetState(Slots::kLibrarySplash, Slots::kStateLoading);
    Slots::Manager::Instance()->SetState(Slots::kLibraryUi, Slots::kStateLoading);
    Tick();
    Tick();
    // Splash is still loading, so no phase has been chosen yet.
    EXPECT_EQ(Current(), ""); // waits for the splash library
    Slots::Manager::Instance()->SetState(Slots::kLibrarySplash, Slots::kStateLoaded);
    Tick(); // the splash without frames ends at once
    Tick();
    // The interface library is still loading, so the loading phase stays.
    EXPECT_EQ(Current(), "loading");
    Tick();
    EXPECT_EQ(Current(), "loading");
    // The value read before the start script has run.
    EXPECT_EQ(Global("inits"), -1);
    Slots::Manager::Instance()->SetState(Slots::kLibraryUi, Slots::kStateLoaded);
    Tick(); // loading finished: the prologue runs the start script on its one update
    Tick();
    // The prologue ran the start script exactly once.
    EXPECT_EQ(Global("inits"), 1);
    // The main menu asks for its location: a switch from no location starts at loading, and with no effect named
    // nothing holds it up.
    TicksUntilPhase("dummy");
    EXPECT_EQ(CLocationController::Instance()->GetCurrentLocation()->GetName(), Name("mainmenu"));
    EXPECT_FALSE(CLocationSwitchController::Instance()->IsSwitching());
    EXPECT_EQ((Log{"enter splash", "leave splash", "enter loading", "leave loading", "enter prologue", "leave prologue",
                   "enter mainmenu", "leave mainmenu", "enter location-loading", "leave location-loading",
                   "enter location-enter", "leave location-enter", "enter dummy"}),
              phases.Take());
    // Switching through the main menu does not run the start script again.
    EXPECT_EQ(Global("inits"), 1);

    // A switch from a location goes through location-leave before loading.
    PostActivateLocationEvent(Name("hall"));
    Tick();
    TicksUntilPhase("dummy");
    EXPECT_EQ(CLocationController::Instance()->GetCurrentLocation()->GetName(), Name("hall"));
    EXPECT_EQ((Log{"leave dummy", "enter location-leave", "leave location-leave", "enter location-loading",
                   "leave location-loading", "enter location-enter", "leave location-enter", "enter dummy"}),
              phases.Take());

    // Entering the main menu from here is immediate; no tick is needed.
    Manager::Instance()->EnterMainMenu();
    EXPECT_EQ(Current(), "mainmenu");
}

// Writes what the phases do with it; each mode it is shown in lasts two updates.
class RecordingEffect : public CLocationTransitionEffect
{
  public:
    // Static, so that effects created by the factory can reach the fixture's log; the fixture sets
    // it and clears it.
    static inline Log* log = nullptr;

    bool IsFinished() const override
    {
        return m_updates >= 2;
    }
    void Update(float) override
    {
        ++m_updates;
    }
    void Start() override
    {
        log->push_back("start");
    }
    void Stop() override
    {
        log->push_back("stop");
    }
    void OnModeChanged() override
    {
        // Every mode change restarts the count, so each mode shown lasts two updates.
        m_updates = 0;
        log->push_back("mode " + std::to_string(GetMode()));
    }

  private:
    int m_updates = 0;
};

std::string Block(const char* key, const std::string& entries)
{
    // Wraps entries in a param of type "params" under the given key.
    return std::string("<param name=\"") + key + "\" type=\"params\">" + entries + "</param>";
}

class GamePhasesEffectTest : public GamePhasesFlowTest
{
  protected:
    void SetUp() override
    {
        // These must be set before the base SetUp, which writes the location descriptions that use
        // them: leaving mainmenu for hall, and entering hall from mainmenu, both name the
        // "recording" effect.
        mainMenuParams = Block("transition-leave", Param("hall", "name", "recording"));
        hallParams = Block("transition-enter", Param("mainmenu", "name", "recording"));
        RecordingEffect::log = &effect;
        // Registered before the base SetUp, so the effect can be created once the locations are
        // described.
        CLocationTransitionEffectFactory::Instance()->RegisterCreator(
            Name("recording"), []() -> CLocationTransitionEffect* { return new RecordingEffect(); });
        GamePhasesFlowTest::SetUp();
    }
    void TearDown() override
    {
        // The log pointer is cleared only after the base TearDown has destroyed the effect
        // singletons, since an effect may still write to it while it is stopped.
        GamePhasesFlowTest::TearDown();
        RecordingEffect::log = nullptr;
    }

    Log effect;
};

TEST_F(GamePhasesEffectTest, ASwitchShowsOneEffectThroughLeaveLoadingAndEnter)
{
    SetAllSlots(Slots::kStateLoaded);
    TicksUntilPhase("dummy");
    EXPECT_EQ(CLocationController::Instance()->GetCurrentLocation()->GetName(), Name("mainmenu"));
    EXPECT_TRUE(effect.empty()) << "nothing names an effect for the way into the main menu";
    phases.Take();

    PostActivateLocationEvent(Name("hall"));
    Tick();
    TicksUntilPhase("dummy");
    EXPECT_EQ(CLocationController::Instance()->GetCurrentLocation()->GetName(), Name("hall"));
    // One effect object is started once and stopped once, and passes through three modes across
    // leave, loading and enter.
    EXPECT_EQ((Log{"mode 2", "start", "mode 1", "mode 3", "stop"}), effect);
    EXPECT_EQ((Log{"leave dummy", "enter location-leave", "leave location-leave", "enter location-loading",
                   "leave location-loading", "enter location-enter", "leave location-enter", "enter dummy"}),
              phases.Take());
    // Once the switch ends, no effect remains shown.
    EXPECT_EQ(LocationTransitionPhase::GetShownEffect(), nullptr);
}

TEST_F(GamePhasesEffectTest, AFlowQuitDuringASwitchLeavesTheNextFlowNoEffectShown)
{
    SetAllSlots(Slots::kStateLoaded);
    TicksUntilPhase("dummy");
    PostActivateLocationEvent(Name("hall"));
    Tick();
    TicksUntilPhase("location-leave");
    // The effect of the switch is shown while location-leave is current.
    ASSERT_NE(LocationTransitionPhase::GetShownEffect(), nullptr);

    // The game quits here: the flow and the effects go, and another flow starts in the same process.
    Manager::DestroyInstance();
    Controller::DestroyInstance();
    CLocationTransitionEffectManager::DestroyInstance();
    Manager::Instance();
    // The shown effect must not outlive the flow that showed it: a new Manager in the same process
    // finds none.
    EXPECT_EQ(LocationTransitionPhase::GetShownEffect(), nullptr);
}

} // namespace
