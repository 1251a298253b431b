/*
 * Exercises the hint system through prototypes defined in SetUp and two dispatchers, "d" and "e":
 * how a request chooses a default, how the scene's answer steers it, what the default spawner
 * accepts, how the factories and manager link hints, views and controllers, and how hints start
 * and end. Steps queue work with Show or RequestHint, Pump delivers the queued events, and Tick
 * runs update frames. Trace() with no argument discards what was recorded so far; with a list it
 * returns only the entries that begin with those event codes. Two helper views keep static state
 * that SetUp resets before each test.
 */
#include "HintFixture.h"

#include "core/CParams.h"
#include "core/Random.h"
#include "core/SettingsSection.h"
#include "game/hints/CHint.h"
#include "game/hints/CHintController.h"
#include "game/hints/CHintCustomProtoUnit.h"
#include "game/hints/CHintFactory.h"
#include "game/hints/CHintManager.h"
#include "game/hints/CHintSpawner.h"
#include "game/hints/CHintSpawnerManager.h"
#include "game/hints/CHintView.h"
#include "scene/CSceneEventDispatcherListener.h"
#include "scene/CSceneObjectManager.h"

#include <map>
#include <typeinfo>

using namespace HintTest;

namespace
{

// A view that counts the live views of its type.
class CountedView : public CHintView
{
  public:
    // Each constructor raises alive and each destructor lowers it, so alive is zero only when
    // every CountedView made so far has been destroyed.
    CountedView()
    {
        ++alive;
    }
    ~CountedView() override
    {
        --alive;
    }
    // Static, so it outlives a single test; SetUp sets it back to zero.
    static int alive;
};
int CountedView::alive = 0;

// A view that writes what it hears of its hint: "started", "appear", "display", "disappear", "finished".
class RecordingView : public CHintBaseView
{
  public:
    // Each callback appends its word, so a test can compare the exact order in which the view
    // heard its hint.
    void OnHintStarted() override
    {
        heard.push_back("started");
    }
    void OnAppearBegin() override
    {
        heard.push_back("appear");
    }
    void OnDisplayBegin() override
    {
        heard.push_back("display");
    }
    void OnDisappearBegin() override
    {
        heard.push_back("disappear");
    }
    void OnHintFinished() override
    {
        heard.push_back("finished");
    }
    // Shared by every RecordingView; cleared in SetUp and again in each pass of the view-order
    // test, so one comparison sees one hint's sequence.
    static Log heard;
};
Log RecordingView::heard;

// Answers each request by the asking dispatcher's name.
class SceneAnswers : public CSceneEventDispatcherListener
{
  public:
    // Records the asking object's name, or "null" for no object, and writes *result only when
    // answers holds that name; otherwise the caller's value is left as it was.
    void OnHintActivate(CSceneObject* object, int32_t* result) override
    {
        asked.push_back(object ? object->GetName().str() : std::string("null"));
        auto found = answers.find(asked.back());
        if (found != answers.end())
            *result = found->second;
    }
    std::map<std::string, int32_t> answers;
    Log asked;
};

class HintSystemTest : public HintFixture
{
  protected:
    // Registers the two test view types under "counted" and "recording" and defines every
    // prototype the tests use, then adds the dispatchers and drains the events setup caused.
    void SetUp() override
    {
        HintFixture::SetUp();
        CountedView::alive = 0;
        CHintViewFactory::Instance()->RegisterCreator(Name("counted"), [] { return new CountedView(); });
        CHintViewFactory::Instance()->RegisterCreator(Name("recording"), [] { return new RecordingView(); });
        RecordingView::heard.clear();
        // p2 names p1 as its base, which is why both p1 and p2 turn up as defaults of d below, and
        // q1 is the only default of e. The cooldown prototypes cover a negative, a large, a NaN
        // and an infinite value. "timed" names a type with no registered creator and gives only a
        // display stage of 0.1.
        Define(
            Def("p1", Dispatch("d") + P("default", "bool", "true") + P("queued", "bool", "true") +
                          P("multiple", "bool", "true")) +
            Def("p2", Dispatch("d"), "p1") + //
            Def("q1", Dispatch("e") + P("default", "bool", "true")) +
            Def("once", Dispatch("d") + P("unique", "bool", "true")) +
            Def("plain", Dispatch("d") + Block("view", P("type", "name", "counted"))) +
            Def("seen", Dispatch("d") + P("queued", "bool", "true") + Block("view", P("type", "name", "recording"))) +
            Def("cool", Dispatch("d") + P("cooldown", "float", "-5")) +
            Def("hot", Dispatch("d") + P("cooldown", "float", "5000")) +
            Def("nan", Dispatch("d") + P("cooldown", "float", "nan")) +
            Def("inf", Dispatch("d") + P("cooldown", "float", "inf")) +
            Def("timed", Dispatch("d") + P("type", "name", "nosuch") + P("name", "name", "given") +
                             Block("controller", Stage("display", "timed", "0.1"))));
        d = AddDispatcher("d");
        e = AddDispatcher("e");
        // Pump delivers what setup queued and Trace discards its events, so each test starts from
        // an empty trace.
        Pump();
        Trace();
    }
    // The user settings section the default spawner reads: a bool true under a prototype's key
    // makes that prototype unavailable, as the spawner test shows.
    static Settings::Section& Visited()
    {
        return *CSettingsManager::Instance()->ObtainSection(Name("hint/visited"), Settings::USER);
    }
    static CHintSpawner& DefaultSpawner()
    {
        return *CHintSpawnerManager::Instance()->GetSpawner(Name("default"));
    }

    CHintDispatcherPtr d;
    CHintDispatcherPtr e;
};

TEST_F(HintSystemTest, ARequestTakesTheSceneUnitsDefaultsBeforeEveryDefault)
{
    CSceneManager::Instance();
    EXPECT_TRUE(d->RequestHint());
    Pump();
    // With no scene unit both p1 and p2 are unused defaults of d, so either may be chosen and both
    // outcomes are accepted.
    const Log first = Trace({"0", "5", "8"});
    EXPECT_TRUE(first == (Log{"0 d", "5 d/p1/p1", "8 p1"}) || first == (Log{"0 d", "5 d/p2/p2", "8 p2"}))
        << "no unit: one of every default of the dispatcher";
    d->Clear();
    d->Reset();

    // A scene unit with id "hall" based on p1 adds its own default prototype; once it is in the
    // scene, d's request is expected to take "hall" instead of p1 or p2.
    auto* unit = new CHintCustomProtoUnitSceneObject();
    CParams own;
    own.SetName(Name("id"), Name("hall"));
    own.SetName(Name("base"), Name("p1"));
    ASSERT_TRUE(unit->LoadPrototype(own));
    CSceneManager::Instance()->GetObjectManager()->AddObject(unit);
    Pump();
    Trace();
    EXPECT_TRUE(d->RequestHint());
    Pump();
    EXPECT_EQ(Trace({"0", "5", "8"}), (Log{"0 d", "5 d/hall/hall", "8 hall"})) << "with no scene listener answering";
    // The unit's only default belongs to d, so e's request is refused and nothing is shown.
    EXPECT_TRUE(e->RequestHint());
    Pump();
    EXPECT_EQ(Trace({"0", "4", "5"}), (Log{"0 e", "4 e"})) << "the scene's defaults are all of another dispatcher";
}

TEST_F(HintSystemTest, TheScenesAnswerDecidesWhatARequestGets)
{
    SceneAnswers scene;
    CSceneEventDispatcher::Instance()->AddListener(&scene);
    struct Case
    {
        int32_t answer;
        Log events;
    };
    const Case cases[] = {
        {0, {"0 d", "4 d"}},               // none: refused
        {3, {"0 d"}},                      // custom: the scene answers itself
        {1, {"0 d", "5 d/p1/p1", "8 p1"}}, // every default (p2 was shown once)
        {7, {"0 d", "5 d/p1/p1", "8 p1"}}, // anything else: the scene's defaults, here none
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        // Keyed by "d" because SceneAnswers looks up the name of the dispatcher that asks.
        scene.answers["d"] = c.answer;
        d->Clear();
        d->Reset();
        // Showing p2 once before each request leaves p1 as the least used default, so an answer
        // that picks among every default yields p1 deterministically.
        Show("", "p2");
        Pump();
        d->Clear();
        d->Reset();
        Pump();
        Trace();
        EXPECT_TRUE(d->RequestHint());
        Pump();
        EXPECT_EQ(Trace({"0", "4", "5", "8"}), c.events);
        // Use counts are cleared so each case starts from the same counts.
        System().ResetUseCounts();
    }
    EXPECT_EQ(scene.asked, (Log{"d", "d", "d", "d"})) << "the scene hears which dispatcher asks";
    CSceneEventDispatcher::Instance()->RemoveListener(&scene);
}

TEST_F(HintSystemTest, TheLeastUsedEligibleDefaultIsChosenTiesAtRandom)
{
    // Three shows leave p1 used twice and p2 once, so p2 is the least used eligible default of d.
    for (const char* prototype : {"p1", "p1", "p2"})
        Show("", prototype);
    Pump();
    EXPECT_EQ(System().GetUseCount(Name("p1")), 2u);
    const std::set<Name> all = Storage().GetDefaultKeys();
    EXPECT_EQ(System().ChooseDefaultPrototype(all, Name("d")), Name("p2"));
    // A fourth show brings both to two uses, making the choice a tie. Seeding with 7 makes the 40
    // draws repeatable, and the test expects both names among them.
    Show("", "p2");
    Pump();
    Random::Seed(7);
    std::set<Name> chosen;
    for (int i = 0; i < 40; ++i)
        chosen.insert(System().ChooseDefaultPrototype(all, Name("d")));
    EXPECT_EQ(chosen, (std::set<Name>{Name("p1"), Name("p2")})) << "q1 of dispatcher e, never used, is not chosen";
    // An empty dispatcher name matches no default and yields the empty name.
    EXPECT_EQ(System().ChooseDefaultPrototype(all, Name()), Name());
    System().ResetUseCounts();
    EXPECT_EQ(System().GetUseCount(Name("p1")), 0u);
}

TEST_F(HintSystemTest, ShowRequestsThatCannotBeServed)
{
    Show("", "unknown");
    Show("d", "unknown");
    Show("e", "p1");
    Show("d", "p1", "named");
    Pump();
    EXPECT_EQ(Trace({"4", "8"}), (Log{"4 ", "8 named"}))
        << "no dispatcher for an unknown prototype: refused with the empty name; a named dispatcher that is not the "
           "prototype's: dropped silently";
    // None of these requests reached the factory, so it logged no failure.
    EXPECT_FALSE(captured.Contains("CreateHintFromProto"));
    // AddDispatcher refuses a second dispatcher named "d", the one already added, a dispatcher
    // with an empty name, and null.
    EXPECT_FALSE(System().AddDispatcher(CHintDispatcherPtr(new CHintDispatcher(Name("d")))));
    EXPECT_FALSE(System().AddDispatcher(d));
    EXPECT_FALSE(System().AddDispatcher(CHintDispatcherPtr(new CHintDispatcher(Name()))));
    EXPECT_FALSE(System().AddDispatcher(nullptr));

    // The event carries only the dispatcher's name, with the other two names empty; the hide
    // request should still reach d's current hint through its controller's callback.
    HintEvents::PostHideHintEvent(HintEvents::HintEvent{Name("d"), Name(), Name()});
    Pump();
    EXPECT_TRUE(CHintManager::Instance()->GetController(d->GetCurrent().get())->GetCallback()->IsHideRequested())
        << "a dispatcher's name alone finds its current hint";
}

TEST_F(HintSystemTest, HintsTakeTheirPrototypesSettings)
{
    struct Case
    {
        const char* prototype;
        float cooldown;
    };
    // A cooldown that is not a finite number is refused: the dispatcher's own applies.
    for (const Case& c :
         {Case{"cool", 0.0f}, Case{"hot", 3600.0f}, Case{"p1", 0.0f}, Case{"nan", 0.0f}, Case{"inf", 0.0f}})
    {
        SCOPED_TRACE(c.prototype);
        CHintPtr hint = CreateHintFromProto(*CHintFactory::Instance(), Name(c.prototype));
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->GetCooldown(), c.cooldown);
    }
    for (const char* prototype : {"nan", "inf"})
        EXPECT_TRUE(captured.Contains("Hint prototype " + std::string(prototype) +
                                      ": \"cooldown\" is not a finite number; left out"))
            << prototype;
    // "timed" names the unregistered type "nosuch", so the factory builds a plain CHint. Its name
    // comes from the "name" param, and with no queued flag it is neither queued nor a blocker.
    CHintPtr plain = CreateHintFromProto(*CHintFactory::Instance(), Name("timed"));
    EXPECT_EQ(typeid(*plain), typeid(CHint)) << "an unregistered type runs as a plain hint";
    EXPECT_EQ(plain->GetName(), Name("given"));
    EXPECT_TRUE(plain->IsQueued() == false && !plain->IsBlocker());
    // An undefined prototype yields no hint and exactly one line on the "hint.factory" channel.
    EXPECT_FALSE(CreateHintFromProto(*CHintFactory::Instance(), Name("gone")));
    EXPECT_EQ(captured.Texts("hint.factory"), (Log{"CreateHintFromProto() failed - hint prototype not found (gone)"}));
}

TEST_F(HintSystemTest, TheDefaultSpawnerJudgesByQueueFlagsAndVisits)
{
    CHintSpawner& spawner = DefaultSpawner();
    EXPECT_TRUE(spawner.Accept(Name("plain"))) << "idle dispatcher";
    Show("", "p1");
    Pump();
    EXPECT_FALSE(spawner.Accept(Name("plain"))) << "busy, and it can neither wait nor break in";
    EXPECT_TRUE(spawner.Accept(Name("p1"))) << "multiple and queued";
    EXPECT_TRUE(spawner.Accept(Name("q1"))) << "its own dispatcher is idle";
    EXPECT_FALSE(spawner.Accept(Name("unknown")));

    struct Case
    {
        const char* what;
        std::function<void(Settings::Section&)> write;
        bool available;
    };
    // The cases run in order against the same section, so each write replaces the previous value
    // under "once". Only a bool true counts as a visit; false and an int 1 leave it available.
    const Case cases[] = {
        {"not visited", [](Settings::Section&) {}, true},
        {"visited", [](Settings::Section& s) { s.SetBool(Name("once"), true); }, false},
        {"not visited (false)", [](Settings::Section& s) { s.SetBool(Name("once"), false); }, true},
        {"an int is no visit", [](Settings::Section& s) { s.SetInt(Name("once"), 1); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.write(Visited());
        EXPECT_EQ(spawner.IsAvailable(Name("once")), c.available);
    }
    EXPECT_TRUE(spawner.IsAvailable(Name("p1")));
}

TEST_F(HintSystemTest, FactoriesAndManagers)
{
    int asked = 0;
    // The creator counts its calls and returns null, so the manager has nothing to keep.
    CHintSpawnerFactory::Instance()->RegisterCreator(Name("ghost"), [&asked](const Name&) -> CHintSpawner* {
        ++asked;
        return nullptr;
    });
    EXPECT_FALSE(CHintSpawnerManager::Instance()->GetSpawner(Name("ghost")));
    EXPECT_FALSE(CHintSpawnerManager::Instance()->GetSpawner(Name("ghost")));
    EXPECT_EQ(asked, 2) << "nothing kept, so each request asks again";

    // The manager links one hint to one view and one controller. Setting a second controller
    // detaches the first from both hint and view. A replaced view is handed to the running
    // controller while the old view loses its hint.
    CHintPtr hint(new CHint());
    CHintViewPtr view(new CountedView());
    CHintControllerPtr first(new CHintController());
    CHintControllerPtr second(new CHintController());
    CHintManager& manager = *CHintManager::Instance();
    EXPECT_TRUE(manager.SetView(hint.get(), view));
    EXPECT_TRUE(manager.SetController(hint.get(), first));
    EXPECT_EQ(first->GetHint(), hint.get());
    EXPECT_EQ(first->GetView(), view.get());
    EXPECT_TRUE(manager.SetController(hint.get(), second));
    EXPECT_EQ(first->GetHint(), nullptr);
    EXPECT_EQ(first->GetView(), nullptr);
    EXPECT_EQ(second->GetView(), view.get());
    // A view replaced while the controller runs: the controller's stages reach the new one, never the old.
    CHintViewPtr replacement(new CountedView());
    EXPECT_TRUE(manager.SetView(hint.get(), replacement));
    EXPECT_EQ(second->GetView(), replacement.get());
    EXPECT_EQ(view->GetHint(), nullptr);
    // A null hint is refused.
    EXPECT_FALSE(manager.SetController(nullptr, first));
    // Destroying the hint leaves its controller and view with no hint.
    hint.reset();
    EXPECT_EQ(second->GetHint(), nullptr) << "the hint's end detaches its clients";
    EXPECT_EQ(replacement->GetHint(), nullptr);
}

TEST_F(HintSystemTest, AHintThatTheDispatcherDropsAfterAllIsReleasedAtOnce)
{
    Show("", "p1");
    Pump();
    // Marking p1 finished lets the spawner accept "plain", which has none of the queue flags, even
    // though p1 is still d's current hint.
    d->GetCurrent()->SetFinished(true);
    Trace();
    Show("", "plain"); // accepted while the current hint is finished, then not queued
    Pump();
    // Only event code 4 for d is expected, so "plain" never started and its use count stays zero.
    EXPECT_EQ(Trace({"4", "8"}), (Log{"4 d"}));
    EXPECT_EQ(CountedView::alive, 0) << "its view went with it";
    EXPECT_EQ(System().GetUseCount(Name("plain")), 0u);
}

TEST_F(HintSystemTest, AHintWhosePrototypeLeftWhileItWaitedEndsWhenItStarts)
{
    Show("", "p1");
    Pump();
    // A custom unit adds prototype "temp", based on p1 but not a default; the prototype lives only
    // as long as the unit the unique_ptr holds.
    auto unit = std::make_unique<CHintCustomProtoUnit>();
    CParams temp;
    temp.SetName(Name("id"), Name("temp"));
    temp.SetName(Name("base"), Name("p1"));
    temp.SetBool(Name("default"), false);
    ASSERT_TRUE(unit->LoadPrototype(temp));
    // p1 is current and queued, so "temp" waits in d's normal queue.
    Show("", "temp");
    Pump();
    ASSERT_EQ(d->GetNormalQueue().size(), 1u);
    // Destroying the unit removes "temp" from storage while its hint still waits.
    unit.reset();
    EXPECT_EQ(Storage().FindPrototype(Name("temp")), nullptr);
    Trace();
    d->GetCurrent()->SetFinished(true);
    // The first tick ends p1 and starts the waiting hint, which finishes at once because its
    // prototype is gone; the second tick releases it.
    Tick();
    EXPECT_TRUE(d->GetCurrent()->IsFinished()) << "no chain: finished at once";
    Tick();
    EXPECT_EQ(Trace({"8", "9"}), (Log{"9 p1", "8 temp", "9 temp"}));
    EXPECT_FALSE(d->GetCurrent());
}

TEST_F(HintSystemTest, APlainHintRunsItsStagesAndFinishes)
{
    Show("", "timed");
    Pump();
    ASSERT_TRUE(d->GetCurrent());
    EXPECT_EQ(typeid(*d->GetCurrent()), typeid(CHint));
    // Ten ticks of 1/30 s give about 0.33 s, more than the 0.1 s display stage, so the hint starts
    // and finishes within them.
    Tick(1.0f / 30.0f, 10);
    EXPECT_EQ(Trace({"8", "9"}), (Log{"8 timed", "9 timed"}));
    EXPECT_FALSE(d->GetCurrent());
    EXPECT_TRUE(captured.Contains("Stage \"appear\" of hint prototype timed is missing or invalid"));
}

TEST_F(HintSystemTest, AControllerThatIsNoBlockIsReportedAtTheFirstSpawnOnly)
{
    // The controller is given as a string rather than a block of stages, so each of its three
    // stages falls back to immediate.
    Define(Def("loose", P("dispatcher", "name", "d") + P("spawner", "name", "default") +
                            P("controller", "string", "immediate")));
    // Earlier log entries are dropped so that only the spawns' warnings are compared.
    captured.Clear();
    for (int i = 0; i < 3; ++i)
    {
        Show("", "loose");
        Pump();
        Tick(1.0f / 30.0f, 5);
    }
    // Three spawns, but each stage warning appears only once, from the first spawn.
    EXPECT_EQ(Trace({"8"}), (Log{"8 loose", "8 loose", "8 loose"}));
    EXPECT_EQ(captured.Texts("hint.proto"),
              (Log{"Stage \"appear\" of hint prototype loose is missing or invalid; it runs as immediate",
                   "Stage \"display\" of hint prototype loose is missing or invalid; it runs as immediate",
                   "Stage \"disappear\" of hint prototype loose is missing or invalid; it runs as immediate"}));
}

// A hint that waited in its dispatcher's queue starts on an update tick of the hint system, and the task manager,
// which updates after it, begins its first stage on that same tick, before the pump brings the start's event: the
// view hears of the start first all the same, and once.
TEST_F(HintSystemTest, AViewHearsItsHintStartBeforeItsFirstStageAlsoForAQueuedHint)
{
    for (const char* how : {"shown", "queued"})
    {
        SCOPED_TRACE(how);
        RecordingView::heard.clear();
        if (std::string(how) == "queued")
        {
            Show("", "p1");
            Pump();
            Show("", "seen");
            Pump();
            ASSERT_EQ(d->GetNormalQueue().size(), 1u);
            // Finishing p1 lets the queued "seen" start on the next tick.
            d->GetCurrent()->SetFinished(true);
        }
        else
        {
            Show("", "seen");
            Pump();
        }
        // Three ticks of 1/30 s are enough for the record to reach the display stage.
        Tick(1.0f / 30.0f, 3);
        ASSERT_TRUE(d->GetCurrent());
        EXPECT_EQ(d->GetCurrent()->GetPrototype(), Name("seen"));
        EXPECT_EQ(RecordingView::heard, (Log{"started", "appear", "display"}));
        // Terminate ends the hint, and after three more ticks the dispatcher has no current hint
        // and the view's last word is "finished".
        d->GetCurrent()->Terminate();
        Tick(1.0f / 30.0f, 3);
        EXPECT_FALSE(d->GetCurrent());
        EXPECT_EQ(RecordingView::heard.back(), "finished");
    }
}

} // namespace
