#include "EffectFixture.h"

#include "effects/CEffectGameTask.h"

using namespace EffectTest;

namespace
{

using EffectTaskTest = ManagerFixture;

// Records whether its effect was already with the manager when the hook ran.
class PreparingTask : public CEffectGameTask
{
  public:
    using CEffectGameTask::CEffectGameTask;
    void PrepareEffect() override
    {
        prepared = true;
        managedWhenPrepared = Manager().IsManaged(GetEffect());
    }
    bool prepared = false;
    bool managedWhenPrepared = true;
};

TEST_F(EffectTaskTest, OwnsItsEffectUntilEntryAndTheManagerAfter)
{
    {
        CEffectGameTask task(new ScriptedEffect("never-run", log));
        EXPECT_EQ(task.GetType(), StringEdict<0>("EffectTask"));
        task.SetEffect(new ScriptedEffect("replacement", log));
        EXPECT_EQ(log, (Log{"delete never-run"})) << "an effect still owned is deleted when replaced";
    }
    EXPECT_EQ(Count(log, "delete replacement"), 1) << "a task destroyed before its entry deletes its effect";

    log.clear();
    auto* effect = new ScriptedEffect("handed", log, 2);
    {
        PreparingTask task(effect);
        task.OnEntry();
        EXPECT_TRUE(task.prepared);
        EXPECT_FALSE(task.managedWhenPrepared) << "the hook runs before the hand-over";
        EXPECT_TRUE(task.IsHandedOver());
        EXPECT_TRUE(Manager().IsManaged(effect));
        EXPECT_TRUE(Manager().HasListener(&task));
        // Destroyed without its exit: it must leave the manager's listeners all the same.
    }
    EXPECT_TRUE(log.empty()) << "the manager owns the effect now";
    Tick(2);
    EXPECT_EQ(log, (Log{"update handed", "update handed", "delete handed"}));
}

TEST_F(EffectTaskTest, CompletesWhenItsEffectFinishesOrIsRemoved)
{
    Manager().AddListener(&recorder);
    CEffectGameTask task(new ScriptedEffect("timed", log, 2));
    task.OnEntry();
    task.Update(1.0f / 30.0f);
    Tick();
    EXPECT_FALSE(task.IsFinished());
    Tick();
    EXPECT_TRUE(task.IsFinished());
    EXPECT_TRUE(task.IsRemoved());
    EXPECT_EQ(task.GetEffect(), nullptr);
    task.OnExit();
    EXPECT_FALSE(Manager().HasListener(&task));

    // An effect taken away before it finished would never finish: the task completes on its removal.
    auto* endless = new ScriptedEffect("endless", log);
    CEffectGameTask waiting(endless);
    waiting.OnEntry();
    EXPECT_FALSE(waiting.IsFinished());
    Manager().RemoveEffect(endless);
    EXPECT_TRUE(waiting.IsFinished());
    EXPECT_TRUE(waiting.IsRemoved());

    // A listener may take the effect away while the manager is still adding it: the removal reaches the task.
    recorder.onAdded = [](CEffect* effect) { Manager().RemoveEffect(effect); };
    CEffectGameTask snatched(new ScriptedEffect("snatched", log));
    snatched.OnEntry();
    recorder.onAdded = nullptr;
    EXPECT_TRUE(snatched.IsFinished());
    EXPECT_TRUE(snatched.IsRemoved());
    EXPECT_EQ(snatched.GetEffect(), nullptr);
    EXPECT_EQ(Count(log, "delete snatched"), 1);

    // Without an effect nothing would report: it completes at its entry.
    CEffectGameTask empty;
    empty.OnEntry();
    EXPECT_TRUE(empty.IsFinished());
    EXPECT_FALSE(empty.IsHandedOver());
}

} // namespace
