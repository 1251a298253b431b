/*
 * Tests the effect manager singleton through ManagerFixture. The manager joins the update units on
 * first use, owns the effects it holds and deletes them, and tells listeners of each addition,
 * finish and removal. It defers additions and removals made during a tick, and places renderable
 * effects in a render layer. Each test adds the fixture's recorder only when it wants the log, and
 * the fixture destroys both managers after each test.
 */
#include "EffectFixture.h"

#include "render/CRenderManager.h"
#include "tests/render/FakeDevice.h"

using namespace EffectTest;

namespace
{

using EffectManagerTest = ManagerFixture;

TEST_F(EffectManagerTest, JoinsTheUpdateUnitsAndTakesEachEffectOnce)
{
    // The manager is created lazily: until the first Manager() call the update manager has no
    // units, and creating it adds exactly one.
    ASSERT_EQ(CUpdateManager::Instance()->GetUnits().size(), 0u);
    Manager();
    ASSERT_EQ(CUpdateManager::Instance()->GetUnits().size(), 1u);
    EXPECT_EQ(CUpdateManager::Instance()->GetUnits()[0], CEffectManager::InstancePointer());

    Manager().AddListener(&recorder);
    auto* effect = new ScriptedEffect("a", log);
    EXPECT_TRUE(Manager().DoAddEffect(effect));
    // DoAddEffect and AddEffect both refuse an effect the manager already holds, so the log shows
    // a single addition.
    EXPECT_FALSE(Manager().DoAddEffect(effect)) << "a second addition is refused";
    EXPECT_FALSE(Manager().AddEffect(effect));
    EXPECT_FALSE(Manager().AddEffect(nullptr));
    EXPECT_FALSE(Manager().RemoveEffect(nullptr));
    EXPECT_EQ(Manager().GetEffects().size(), 1u);
    EXPECT_EQ(Count(log, "added a"), 1);

    // Destroying the manager while it holds an effect tells the listeners of the removal, deletes
    // the effect and takes the manager out of the update units.
    CEffectManager::DestroyInstance();
    EXPECT_EQ(log, (Log{"added a", "removed a", "delete a"})) << "the teardown tells the listeners, then deletes";
    EXPECT_TRUE(CUpdateManager::Instance()->GetUnits().empty());
}

TEST_F(EffectManagerTest, AnEffectFinishedOnItsFirstUpdateGoesInThatTick)
{
    Manager().AddListener(&recorder);
    ASSERT_TRUE(Manager().AddEffect(new ScriptedEffect("quick", log, 1)));
    ASSERT_TRUE(Manager().AddEffect(new ScriptedEffect("slow", log, 2)));
    // quick finishes on its first update and is reported finished at once. slow still updates
    // before quick is removed and deleted at the end of the tick, and slow, needing 2 updates,
    // goes in the next tick.
    Tick();
    EXPECT_EQ(log, (Log{"added quick", "added slow", "update quick", "finished quick", "update slow", "removed quick",
                        "delete quick"}));
    EXPECT_EQ(Manager().GetEffects().size(), 1u);
    log.clear();
    Tick();
    EXPECT_EQ(log, (Log{"update slow", "finished slow", "removed slow", "delete slow"}));
    EXPECT_TRUE(Manager().GetEffects().empty());
    EXPECT_FALSE(Manager().IsUpdating());
}

TEST_F(EffectManagerTest, EffectsAddedDuringATickTickFromTheNext)
{
    Manager().AddListener(&recorder);
    auto* parent = new ScriptedEffect("parent", log);
    ScriptedEffect* child = nullptr;
    // Adds the child only on the first update. Listeners hear of it in that tick, but it is first
    // updated in the next.
    parent->onUpdate = [&] {
        if (child)
            return;
        child = new ScriptedEffect("child", log);
        EXPECT_TRUE(Manager().AddEffect(child)) << "queued while the manager ticks";
        EXPECT_EQ(Manager().GetPendingAdditionCount(), 1u);
    };
    Manager().AddEffect(parent);
    log.clear();
    Tick();
    EXPECT_EQ(log, (Log{"update parent", "added child"}));
    EXPECT_EQ(child->updates, 0);
    log.clear();
    Tick();
    EXPECT_EQ(log, (Log{"update parent", "update child"}));
}

TEST_F(EffectManagerTest, RemovalsOfUnmanagedAndTwiceRemovedEffects)
{
    Manager().AddListener(&recorder);
    ScriptedEffect stranger("stranger", log);
    EXPECT_FALSE(Manager().RemoveEffect(&stranger));
    EXPECT_FALSE(Manager().DoRemoveEffect(&stranger));
    EXPECT_EQ(Count(log, "delete stranger"), 0) << "an effect the manager does not hold is left alone";

    // During a tick removals are queued: a stranger's is refused at the end, a double one deletes once.
    auto* twice = new ScriptedEffect("twice", log);
    Manager().AddEffect(twice);
    // During the tick each removal is accepted and queued. At the end of the tick the stranger's
    // removal is dropped because the manager never held it, and the double removal of twice takes
    // effect once.
    twice->onUpdate = [&] {
        EXPECT_TRUE(Manager().RemoveEffect(&stranger));
        EXPECT_TRUE(Manager().RemoveEffect(twice));
        EXPECT_TRUE(Manager().RemoveEffect(twice));
        twice->onUpdate = nullptr;
    };
    Tick();
    EXPECT_EQ(Count(log, "removed twice"), 1);
    EXPECT_EQ(Count(log, "delete twice"), 1);
    EXPECT_EQ(Count(log, "delete stranger"), 0);
    EXPECT_TRUE(Manager().GetEffects().empty());
}

TEST_F(EffectManagerTest, AListenerRemovingAnEffectAsItIsAddedDoesNotPullItFromUnderTheOthers)
{
    // Outside a tick the addition itself makes the manager busy: the removal waits until every listener heard of
    // the addition, so the second listener never sees a deleted effect.
    EffectRecorder second(log);
    recorder.onAdded = [](CEffect* effect) { EXPECT_TRUE(Manager().RemoveEffect(effect)); };
    Manager().AddListener(&recorder);
    Manager().AddListener(&second);
    EXPECT_TRUE(Manager().AddEffect(new ScriptedEffect("brief", log)));
    EXPECT_EQ(log, (Log{"added brief", "added brief", "removed brief", "removed brief", "delete brief"}));
    EXPECT_FALSE(Manager().IsUpdating());
    // second is a local that is destroyed at the end of the test, before the fixture's teardown
    // tells listeners anything, so it is removed here. recorder, a fixture member, lives past the
    // teardown.
    Manager().RemoveListener(&second);
}

TEST_F(EffectManagerTest, RenderableEffectsSitInTheirLayerWhileManaged)
{
    FakeGraphics graphics;
    CRenderManager::Instance();
    auto* drawn = new ScriptedEffect("drawn", log, 1, true);
    auto* silent = new ScriptedEffect("silent", log, 1, false);
    Manager().AddEffect(drawn);
    Manager().AddEffect(silent);
    // Only the renderable effect is put in a container, in the "scene-overlay" layer, and only it
    // is drawn by Render.
    EXPECT_NE(drawn->GetContainer(), nullptr);
    EXPECT_EQ(drawn->GetRenderLayer(), Name("scene-overlay"));
    EXPECT_EQ(silent->GetContainer(), nullptr);
    CRenderManager::Instance()->Render();
    EXPECT_EQ(drawn->renders, 1);
    EXPECT_EQ(silent->renders, 0);
    Tick();
    EXPECT_TRUE(Manager().GetEffects().empty());
    // Destroyed here while the local graphics object still exists, since the fixture's teardown
    // destroys only the effect and update managers.
    CRenderManager::DestroyInstance();
}

} // namespace
