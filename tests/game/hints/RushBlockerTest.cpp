/*
 * Tests the rush blocker: it records missed clicks with times from a test clock. When enough
 * misses fall within the rush window, it starts a block that enables a full-screen blocker trigger
 * for the block time and tells its listeners when the block starts and ends. The fixture defines
 * four locations whose params decide whether the blocker is armed, routes custom events through a
 * pump, and destroys the singletons in TearDown. Blocker() must be called after any settings are
 * written, because the instance reads them when it is made. Later tests follow the catcher and
 * blocker triggers into and out of the scene registry, and follow who deletes them when the
 * blocker goes.
 */
#include "components/ActiveObjectComponents.h"
#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "components/ComponentTypeTable.h"
#include "components/EntityComponents.h"
#include "components/ObjectComponents.h"
#include "core/CCustomEvent.h"
#include "core/CSettingsManager.h"
#include "core/CSystemEventManager.h"
#include "core/CSystemEventPump.h"
#include "core/CUpdateManager.h"
#include "core/LivenessFlag.h"
#include "core/SettingsSection.h"
#include "game/hiddenobjects/CHiddenObjectController.h"
#include "game/hints/CRushBlocker.h"
#include "game/locations/CLocationManager.h"
#include "interactive/CTriggerSceneObject.h"
#include "render/CHitBody.h"
#include "resources/DocumentIO.h"
#include "scene/CSceneEventDispatcher.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"
#include "script/ScriptHooks.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Log = std::vector<std::string>;

// Appends one word per notification, so tests compare the order of block starts and ends.
class BlockRecorder : public CRushBlockerListener
{
  public:
    void OnRushBlockStarted() override
    {
        log.push_back("started");
    }
    void OnRushBlockFinished() override
    {
        log.push_back("finished");
    }
    Log log;
};

// A scene object that runs a step from its first update.
class Hook : public CSceneObject
{
  public:
    // Holds one step to run from a scene update pass.
    explicit Hook(std::function<void()> run) : CSceneObject(Name("test/hook")), m_run(std::move(run))
    {
    }
    // The step is moved out and the member cleared before it runs, so it runs on the first update
    // only. It may destroy other objects while the registry's pass is still under way.
    void Update(float) override
    {
        std::function<void()> run = std::move(m_run);
        m_run = nullptr;
        if (run)
            run();
    }

  private:
    std::function<void()> m_run;
};

// Builds one location element; for example Location("hall", "") gives location "hall" with path
// "locations/hall/", definition "def.xml" and an empty params block.
std::string Location(const char* name, const std::string& params)
{
    return std::string("<location name=\"") + name + "\"><param name=\"path\" value=\"locations/" + name +
           "/\"/><param name=\"definition\" value=\"def.xml\"/><param name=\"params\" type=\"params\">" + params +
           "</param></location>";
}

// For example P("mode", "name", "hiddenobject") gives <param name="mode" type="name"
// value="hiddenobject"/>.
std::string P(const char* name, const char* type, const char* value)
{
    return std::string("<param name=\"") + name + "\" type=\"" + type + "\" value=\"" + value + "\"/>";
}

class RushBlockerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The pump lets Post plus Pump deliver custom events such as the hidden-object events; it
        // is removed in TearDown.
        CSystemEventManager::Instance()->AddPump(&m_pump);
        CCommonCustomEventSource::Instance();
        TiXmlDocument document;
        // "study" is in hiddenobject mode, "hall" has no params, "calm" is in hiddenobject mode
        // with rush-block false, and "arcade" has rush-block true with no mode. The location test
        // expects only study and arcade to arm the blocker.
        const std::string text =
            "<locations>" + Location("study", P("mode", "name", "hiddenobject")) + Location("hall", "") +
            Location("calm", P("mode", "name", "hiddenobject") + P("rush-block", "bool", "false")) +
            Location("arcade", P("rush-block", "bool", "true")) + "</locations>" + std::string(4, '\0');
        ParseDocumentText(document, text.c_str());
        ASSERT_FALSE(document.Error());
        CLocationManager::Instance()->Unlock();
        ASSERT_TRUE(CLocationManager::Instance()->Setup(document.RootElement()));
    }
    void TearDown() override
    {
        // The recorder is detached only when a blocker instance exists.
        if (CRushBlocker* blocker = CRushBlocker::InstancePointer())
            blocker->RemoveListener(&recorder);
        CRushBlocker::DestroyInstance();
        CSceneEventDispatcher::DestroyInstance();
        CLocationManager::DestroyInstance();
        CCommonCustomEventSource::DestroyInstance();
        CSystemEventManager::Instance()->RemovePump(&m_pump);
        CSystemEventManager::DestroyInstance();
        CUpdateManager::DestroyInstance();
        // Destroying the settings manager lets the next Rush() and Blocker() start from an empty
        // settings section.
        CSettingsManager::DestroyInstance();
    }

    static Settings::Section& Rush()
    {
        return *CSettingsManager::Instance()->ObtainSection(Name("game/rush"), Settings::USER);
    }
    /// The blocker, made now (reading the settings written before), with the test's clock and recorder, armed
    /// in "study".
    CRushBlocker& Blocker(const char* location = "study")
    {
        CRushBlocker* blocker = CRushBlocker::Instance();
        // The clock returns the fixture's now, so MissAt controls the time of each miss.
        blocker->SetClock([this] { return now; });
        blocker->AddListener(&recorder);
        if (location)
            blocker->OnLocationActivating(Name(location));
        return *blocker;
    }
    /// Misses at the given times.
    void MissAt(std::initializer_list<float> times)
    {
        for (float time : times)
        {
            // now is set before each click, because the click reads the time through the clock.
            now = time;
            CRushBlocker::Instance()->RegisterClick();
        }
    }
    static void Post(CCustomEventContainer* event)
    {
        CCommonCustomEventSource::Instance()->Post(CustomEventPtr(event));
    }
    static void Pump()
    {
        CSystemEventManager::Instance()->PumpAll();
    }
    static void Tick(float dt, int count = 1)
    {
        for (int i = 0; i < count; ++i)
            CUpdateManager::Instance()->UpdateAll(dt);
    }

    float now = 0.0f;
    BlockRecorder recorder;
    TestSupport::LogCapture captured;

  private:
    CSystemEventPump m_pump;
};

TEST_F(RushBlockerTest, OnlyTheNewestMissesCountTowardsARush)
{
    CRushBlocker& blocker = Blocker();
    // With the defaults (five misses within 5 s), misses 1.375 s apart span 5.5 s from first to
    // fifth, so there is no rush yet.
    MissAt({0.0f, 1.375f, 2.75f, 4.125f, 5.5f});
    EXPECT_FALSE(blocker.IsBlocking()) << "5.5 s between the first and the fifth";
    EXPECT_EQ(blocker.GetHistorySize(), 5u);
    // The sixth miss makes the newest five span 5.9 - 1.375 = 4.525 s, so a block starts and the
    // history is emptied.
    MissAt({5.9f});
    EXPECT_TRUE(blocker.IsBlocking()) << "5.9 - 1.375 is within 5 s";
    EXPECT_EQ(blocker.GetHistorySize(), 0u);
    EXPECT_EQ(recorder.log, (Log{"started"}));
    EXPECT_TRUE(blocker.GetBlocker()->IsEnabled());
    EXPECT_FLOAT_EQ(blocker.GetRemaining(), 30.0f);

    // Misses during the block are not recorded; the block ends on the first tick not below what is left.
    MissAt({6.0f, 6.1f, 6.2f, 6.3f, 6.4f});
    EXPECT_EQ(blocker.GetHistorySize(), 0u);
    // After 15 s of the 30 s block, the progress is 15 / 30 = 0.5.
    Tick(1.0f, 15);
    EXPECT_FLOAT_EQ(blocker.GetBlockProgress(), 0.5f);
    // At 29 s, 1 s is left and the block holds; the thirtieth tick of 1 s is not below what is
    // left, so the block ends.
    Tick(1.0f, 14);
    EXPECT_TRUE(blocker.IsBlocking());
    Tick(1.0f);
    EXPECT_FALSE(blocker.IsBlocking());
    EXPECT_FALSE(blocker.GetBlocker()->IsEnabled());
    EXPECT_FLOAT_EQ(blocker.GetBlockProgress(), 0.0f);
    EXPECT_EQ(recorder.log, (Log{"started", "finished"}));
}

TEST_F(RushBlockerTest, WrongClicksCountAndAFindForgetsThem)
{
    CRushBlocker& blocker = Blocker();
    // Four wrong clicks are one short of a rush.
    for (int i = 0; i < 4; ++i)
        Post(new HiddenObjectEvents::WrongClickEvent());
    Pump();
    EXPECT_EQ(blocker.GetHistorySize(), 4u);
    // A collected object empties the history before the next four wrong clicks, so the count is 4
    // again and no block starts.
    Post(new HiddenObjectEvents::CollectedEvent());
    for (int i = 0; i < 4; ++i)
        Post(new HiddenObjectEvents::WrongClickEvent());
    Pump();
    EXPECT_EQ(blocker.GetHistorySize(), 4u);
    EXPECT_FALSE(blocker.IsBlocking());

    // The scripts' reset forgets them too; the catcher's activation is a miss.
    CRushBlocker::Install();
    ScriptHooks::GetPlay().resetRushBlocker();
    EXPECT_EQ(blocker.GetHistorySize(), 0u);
    // An activation of the catcher counts as a miss; one of the blocker does not, so the history
    // holds 1.
    blocker.OnObjectActivate(blocker.GetCatcher(), 1, 2, 1);
    blocker.OnObjectActivate(blocker.GetBlocker(), 1, 2, 1);
    EXPECT_EQ(blocker.GetHistorySize(), 1u);
    EXPECT_EQ(IRushBlocker::Get(), &blocker);
    CRushBlocker::Uninstall();
}

TEST_F(RushBlockerTest, TheSettingsAreClampedAndOtherKindsIgnored)
{
    const struct
    {
        const char* label;
        float blockTime;
        float rushTime;
        int rushClicks; // -1: written as a signed integer 3
        float wantBlock;
        float wantRush;
        uint32_t wantClicks;
    } cases[] = {
        {"low", -3.0f, 0.1f, 1, 0.0f, 0.5f, 2},
        {"high", 5000.0f, 500.0f, 40, 3600.0f, 120.0f, 16},
        {"signed clicks", 10.0f, 2.0f, -1, 10.0f, 2.0f, 5},
        {"not finite: the defaults", std::numeric_limits<float>::infinity(), std::nanf(""), 5, 30.0f, 5.0f, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Rush().SetFloat(Name("block-time"), c.blockTime);
        Rush().SetFloat(Name("rush-time"), c.rushTime);
        if (c.rushClicks < 0)
            Rush().SetInt(Name("rush-clicks"), 3);
        else
            Rush().SetUnsigned(Name("rush-clicks"), static_cast<unsigned>(c.rushClicks));
        // The blocker and the settings manager are destroyed at the end of each pass, so the next
        // case is read from scratch.
        CRushBlocker& blocker = Blocker(nullptr);
        EXPECT_FLOAT_EQ(blocker.GetBlockTime(), c.wantBlock);
        EXPECT_FLOAT_EQ(blocker.GetRushTime(), c.wantRush);
        EXPECT_EQ(blocker.GetRushClicks(), c.wantClicks);
        blocker.RemoveListener(&recorder);
        CRushBlocker::DestroyInstance();
        CSettingsManager::DestroyInstance();
    }
    // block-time written as an int is ignored, so the 30 s default applies.
    Rush().SetInt(Name("block-time"), 7);
    EXPECT_FLOAT_EQ(Blocker(nullptr).GetBlockTime(), 30.0f) << "an int is not a float";
}

TEST_F(RushBlockerTest, ABlockTimeOfZeroDetectsRushesButNeverBlocks)
{
    Rush().SetFloat(Name("block-time"), 0.0f);
    CRushBlocker& blocker = Blocker();
    // Four misses within 0.4 s are kept; the fifth makes a rush, which clears the history but
    // starts no block and sends no notification.
    MissAt({0.0f, 0.1f, 0.2f, 0.3f});
    EXPECT_EQ(blocker.GetHistorySize(), 4u);
    MissAt({0.4f});
    EXPECT_EQ(blocker.GetHistorySize(), 0u) << "the rush cleared the history";
    EXPECT_FALSE(blocker.IsBlocking());
    EXPECT_FLOAT_EQ(blocker.GetBlockProgress(), 0.0f);
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(RushBlockerTest, LocationsArmAndDisarmTheBlocker)
{
    const struct
    {
        const char* location;
        bool armed;
    } cases[] = {{"study", true}, {"hall", false}, {"calm", false}, {"arcade", true}};
    // The same instance is reused across the cases, so the history size is compared with what was
    // there before the miss.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.location);
        CRushBlocker& blocker = Blocker(c.location);
        EXPECT_EQ(blocker.IsEnabled(), c.armed);
        EXPECT_EQ(blocker.IsRegistered(), c.armed);
        EXPECT_EQ(blocker.GetCatcher()->IsEnabled(), c.armed);
        const size_t before = blocker.GetHistorySize();
        MissAt({1.0f});
        EXPECT_EQ(blocker.GetHistorySize(), before + (c.armed ? 1u : 0u));
        // Leaving any of these locations disarms the blocker and disables the catcher.
        blocker.OnLocationDeactivating(Name(c.location));
        EXPECT_FALSE(blocker.IsEnabled());
        EXPECT_FALSE(blocker.GetCatcher()->IsEnabled());
    }

    // Leaving during a block ends it at once.
    CRushBlocker& blocker = Blocker();
    recorder.log.clear();
    // Five misses within 0.4 s start a block in "study"; leaving the location then ends it,
    // notifies "finished" and unregisters the blocker.
    MissAt({0.0f, 0.1f, 0.2f, 0.3f, 0.4f});
    ASSERT_TRUE(blocker.IsBlocking());
    blocker.OnLocationDeactivating(Name("study"));
    EXPECT_FALSE(blocker.IsBlocking());
    EXPECT_EQ(recorder.log, (Log{"started", "finished"}));
    EXPECT_FALSE(blocker.IsRegistered());
}

TEST_F(RushBlockerTest, ChangingTheWindowForgetsTheMissesButTheSameValueKeepsThem)
{
    CRushBlocker& blocker = Blocker();
    MissAt({0.0f, 1.0f});
    // 1e-8 is far below the float spacing near 5, so 5.0f + 1e-8f equals 5.0f. Together with 5
    // clicks, both settings are unchanged and the two misses are kept.
    blocker.SetRushTime(5.0f + 1e-8f);
    blocker.SetRushClicks(5);
    EXPECT_EQ(blocker.GetHistorySize(), 2u);
    // A different window, and then a different click count, each empty the history.
    blocker.SetRushTime(4.0f);
    EXPECT_EQ(blocker.GetHistorySize(), 0u);
    MissAt({2.0f});
    blocker.SetRushClicks(3);
    EXPECT_EQ(blocker.GetHistorySize(), 0u);

    // A clock that went backwards says nothing about a rush.
    MissAt({10.0f, 11.0f, 9.0f});
    EXPECT_FALSE(blocker.IsBlocking());
    EXPECT_EQ(blocker.GetHistorySize(), 0u);
}

// In a real scene the two full-screen triggers join and leave the scene-object registry, and keep their parts
// (priority, occluder, hit body) from one time to the next.
TEST_F(RushBlockerTest, TheCatcherAndTheBlockerComeAndGoInTheSceneRegistryWhole)
{
    // The component creators are registered so the triggers get their components when they are
    // built.
    ComponentTypeTable::ClearCreators();
    ASSERT_TRUE(RegisterEntityComponents() && RegisterActiveObjectComponents() && RegisterObjectComponents());
    CSceneManager::Instance();
    auto registered = [](CSceneObject* object) {
        const std::vector<CSceneObject*>& objects = CSceneManager::Instance()->GetObjectManager()->GetObjects();
        return std::find(objects.begin(), objects.end(), object) != objects.end();
    };
    // A trigger is whole when it keeps its component, priority, occluder flag and a hit body that
    // contains the point (512, 384).
    auto whole = [](CTriggerSceneObject* trigger, int32_t priority, bool occluder) {
        EXPECT_TRUE(trigger->GetComponent()) << "its parts survive";
        EXPECT_EQ(trigger->GetPriority(), priority);
        EXPECT_EQ(trigger->IsOccluder(), occluder);
        ASSERT_NE(trigger->GetHitBody(), nullptr);
        EXPECT_TRUE(trigger->GetHitBody()->TestPoint(Vector2<float>(512.0f, 384.0f)));
    };

    // Two visits to the location, each with two blocks, check that nothing is lost between arming,
    // blocking and leaving.
    for (int visit = 0; visit < 2; ++visit)
    {
        SCOPED_TRACE(visit);
        CRushBlocker& blocker = Blocker();
        EXPECT_TRUE(registered(blocker.GetCatcher()));
        EXPECT_FALSE(registered(blocker.GetBlocker()));
        // The catcher is listed from arming with priority -10000 and no occluder; the blocker is
        // listed only during a block, with priority 10000 as an occluder.
        whole(blocker.GetCatcher(), -10000, false);
        for (int block = 0; block < 2; ++block)
        {
            SCOPED_TRACE(block);
            MissAt({0.0f, 0.1f, 0.2f, 0.3f, 0.4f});
            ASSERT_TRUE(blocker.IsBlocking());
            EXPECT_TRUE(registered(blocker.GetBlocker()));
            EXPECT_TRUE(blocker.GetBlocker()->IsEnabled());
            whole(blocker.GetBlocker(), 10000, true);
            // Thirty-one ticks of 1 s pass the 30 s block, so the blocker leaves the registry but
            // keeps its parts.
            Tick(1.0f, 31);
            EXPECT_FALSE(blocker.IsBlocking());
            EXPECT_FALSE(registered(blocker.GetBlocker()));
            whole(blocker.GetBlocker(), 10000, true);
        }
        blocker.OnLocationDeactivating(Name("study"));
        EXPECT_FALSE(registered(blocker.GetCatcher()));
        whole(blocker.GetCatcher(), -10000, false);
    }
    CRushBlocker::DestroyInstance();
    CSceneManager::DestroyInstance();
    CGlobalComponentManager::DestroyInstance();
    CComponentFactory::DestroyInstance();
}

// Scripts find both triggers in the scene and may clear their eternal flags and remove them: the blocker still
// owns them, and the registry must not delete them under it.
TEST_F(RushBlockerTest, TriggersAScriptStripsOfTheirEternalFlagStayTheBlockers)
{
    ComponentTypeTable::ClearCreators();
    ASSERT_TRUE(RegisterEntityComponents() && RegisterActiveObjectComponents() && RegisterObjectComponents());
    CSceneObjectManager* registry = CSceneManager::Instance()->GetObjectManager();
    CRushBlocker& blocker = Blocker();
    MissAt({0.0f, 0.1f, 0.2f, 0.3f, 0.4f});
    ASSERT_TRUE(blocker.IsBlocking());
    for (CTriggerSceneObject* trigger : {blocker.GetCatcher(), blocker.GetBlocker()})
    {
        // The liveness flag is held outside the trigger, so the test can see whether it was
        // deleted.
        const LivenessFlagPtr alive = trigger->GetLivenessFlag();
        ASSERT_TRUE(registry->Contains(trigger));
        // Done as a script might do it; the trigger must stay alive because the blocker still owns
        // it.
        trigger->SetEternal(false);
        registry->RemoveObject(trigger);
        EXPECT_TRUE(alive->IsAlive());
    }
    if (HasFailure())
        return; // the blocker would delete them again
    // After the block ends and the location is left, re-arming and a new block must put both
    // triggers back into the registry.
    Tick(1.0f, 31);
    blocker.OnLocationDeactivating(Name("study"));
    Blocker();
    MissAt({40.0f, 40.1f, 40.2f, 40.3f, 40.4f});
    EXPECT_TRUE(registry->Contains(blocker.GetCatcher()) && registry->Contains(blocker.GetBlocker()));
    CRushBlocker::DestroyInstance();
    CSceneManager::DestroyInstance();
    CGlobalComponentManager::DestroyInstance();
    CComponentFactory::DestroyInstance();
}

// The blocker may go while a scene registry lists its triggers and it cannot take them out at once: in the middle
// of that registry's pass (the removal is only queued), or after the scene changed while something still holds the
// old one (the blocker's removals reach the new scene). The registry holding them deletes them when it lets them
// go; until then they live.
TEST_F(RushBlockerTest, TheTriggersOfABlockerThatGoesAreLeftToTheRegistryHoldingThem)
{
    ComponentTypeTable::ClearCreators();
    ASSERT_TRUE(RegisterEntityComponents() && RegisterActiveObjectComponents() && RegisterObjectComponents());
    const struct
    {
        const char* label;
        bool duringThePass;
    } cases[] = {{"during the scene's pass", true}, {"after the scene changed", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        CSceneManager* scenes = CSceneManager::Instance();
        // Holding the context keeps its registry alive after CreateContext replaces the scene.
        CSceneContextPtr held = scenes->GetContext();
        CSceneObjectManager& registry = held->GetObjectManager();
        CRushBlocker& blocker = Blocker();
        MissAt({0.0f, 0.1f, 0.2f, 0.3f, 0.4f});
        ASSERT_TRUE(blocker.IsBlocking());
        CSceneObject* const triggers[] = {blocker.GetCatcher(), blocker.GetBlocker()};
        const LivenessFlagPtr alive[] = {triggers[0]->GetLivenessFlag(), triggers[1]->GetLivenessFlag()};
        // Destroys the blocker while its triggers are still listed in the held registry.
        auto destroy = [&] {
            blocker.RemoveListener(&recorder);
            CRushBlocker::DestroyInstance();
        };
        if (c.duringThePass)
        {
            bool keptThroughThePass = false;
            // The Hook destroys the blocker from inside the registry's update pass; the triggers
            // must stay alive until that pass ends.
            registry.AddObject(new Hook([&] {
                destroy();
                keptThroughThePass = alive[0]->IsAlive() && alive[1]->IsAlive();
            }));
            scenes->Update(0.1f);
            EXPECT_TRUE(keptThroughThePass) << "deleted while the registry still listed them";
        }
        else
        {
            // A new scene is made first, so the blocker's removals reach the new registry instead
            // of the held one.
            scenes->CreateContext();
            destroy();
        }
        // By now the held registry has let both triggers go and deleted them.
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_FALSE(registry.Contains(triggers[i])) << i;
            EXPECT_FALSE(alive[i]->IsAlive()) << i;
        }
        // The old context is released and a fresh one made before the next case.
        held.reset();
        scenes->CreateContext();
    }
    CSceneManager::DestroyInstance();
    CGlobalComponentManager::DestroyInstance();
    CComponentFactory::DestroyInstance();
}

} // namespace
