/*
 * Checks which task runners (queue, parallel and advanced managers, a controller, and the game
 * task manager singleton) accept or refuse a task. A runner refuses a task that another runner
 * hosts or holds, one that is null, itself or above it in a tree, and a task that is still waiting
 * to be added or registered. ProbeTask children write entry, update, exit and destroyed lines into
 * the shared Journal under the current journal.tick. Refusals are checked through the "game.task"
 * log lines, the host and holder pointers, and the absence of journal lines. Each test leaves the
 * singletons for TearDown to destroy.
 */
#include "core/CUpdateManager.h"
#include "tasks/CAdvancedTaskManager.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CParallelTaskManager.h"
#include "tasks/CQueueTaskManager.h"
#include "tasks/CTaskController.h"
#include "tests/support/LogCapture.h"
#include "tests/tasks/ProbeTask.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using TaskTest::Journal;
using TaskTest::Lines;
using TaskTest::ProbeTask;
using TestSupport::LogCapture;

namespace
{

class TaskOwnershipTest : public ::testing::Test
{
  protected:
    // Both singletons are destroyed after every test, so the next Instance() call starts with no
    // controllers and no pending tasks left over from the previous test.
    void TearDown() override
    {
        CGameTaskManager::DestroyInstance();
        CUpdateManager::DestroyInstance();
    }

    // Tests set journal.tick before calling Update and read back that tick's lines with At(tick),
    // so a task accepted by mistake shows up as extra lines.
    Journal journal;
};

// Every way a runner can be asked to take a task, with whether it may be updating at the time.
struct Taker
{
    const char* what;
    // Returns whether the runner accepted the task; a false result must leave the task's host and
    // holder unchanged.
    std::function<bool(CGameTask*)> take;
};

// Each of the eight takers has to refuse both a task a controller hosts and one a queue only
// holds, and must log one line per refusal.
TEST_F(TaskOwnershipTest, ATaskAnotherRunnerHoldsIsRefusedEverywhereAndKeptByNobody)
{
    CQueueTaskManager queue;
    CParallelTaskManager parallel;
    CAdvancedTaskManager advanced;
    CTaskController controller;
    CGameTaskManager* top = CGameTaskManager::Instance();
    const Taker takers[] = {
        {"queue", [&](CGameTask* t) { return queue.AddTask(t); }},
        {"queue urgent", [&](CGameTask* t) { return queue.AddUrgentTask(t); }},
        {"parallel", [&](CGameTask* t) { return parallel.AddTask(t); }},
        {"advanced", [&](CGameTask* t) { return advanced.AddTask(t); }},
        {"advanced urgent", [&](CGameTask* t) { return advanced.AddUrgentTask(t); }},
        {"controller", [&](CGameTask* t) { return controller.SetTask(t); }},
        {"game task manager", [&](CGameTask* t) { return top->AddTask(t); }},
        {"script registration", [&](CGameTask* t) { return top->RegisterTask(t); }},
    };

    // One task hosted by a standalone controller, one held by a queue (which never assigns its children).
    CTaskController owner;
    auto* hosted = new ProbeTask(&journal, "hosted");
    ASSERT_TRUE(owner.SetTask(hosted));
    CQueueTaskManager holder;
    auto* held = new ProbeTask(&journal, "held");
    ASSERT_TRUE(holder.AddTask(held));

    // A fresh LogCapture for each taker ensures that exactly the two refusals from this iteration
    // are compared.
    for (const Taker& taker : takers)
    {
        SCOPED_TRACE(taker.what);
        LogCapture log;
        EXPECT_FALSE(taker.take(hosted));
        EXPECT_FALSE(taker.take(held));
        EXPECT_EQ(log.Texts("game.task"), (std::vector<std::string>(2, "Task is already assigned (ProbeTask)")));
    }
    EXPECT_EQ(owner.GetTask(), hosted);
    EXPECT_EQ(controller.GetTask(), nullptr);
    EXPECT_TRUE(queue.GetTasks().empty() && parallel.GetTasks().empty() && advanced.GetEntries().empty());
    EXPECT_TRUE(top->GetControllers().empty());
    EXPECT_EQ(hosted->GetHost(), &owner);
    EXPECT_EQ(held->GetHolder(), &holder);
    // An empty journal shows the refused tasks were never entered, exited or destroyed by any
    // taker.
    EXPECT_TRUE(journal.lines.empty()); // nothing entered, exited or destroyed

    // The holding queue itself may still take its task a second time.
    EXPECT_TRUE(holder.AddTask(held));
}

TEST_F(TaskOwnershipTest, AnAdvancedManagerRefusesAHeldTaskAlsoWhileUpdating)
{
    CAdvancedTaskManager manager;
    CQueueTaskManager holder;
    auto* held = new ProbeTask(&journal, "held");
    holder.AddTask(held);
    auto* child = new ProbeTask(&journal, "c", 0);
    manager.AddTask(child);
    bool added = true;
    // onUpdate runs inside manager.Update, so this AddTask call happens while the manager is in
    // the middle of its tick.
    child->onUpdate = [&] { added = manager.AddTask(held); };
    journal.tick = 1;
    manager.Update(0.1f);
    EXPECT_FALSE(added);
    // Only the child remains, so the held task was not queued to be added at the end of the tick
    // either.
    EXPECT_EQ(manager.GetEntries().size(), 1u);
    EXPECT_EQ(held->GetHolder(), &holder);
}

TEST_F(TaskOwnershipTest, ATaskAnAdvancedManagerQueuedWhileUpdatingIsRefusedByEveryOtherRunner)
{
    // The caller gave the queued task up: a runner that took it in the same tick could destroy it before the
    // manager adds it at the end of its tick.
    CAdvancedTaskManager manager;
    CQueueTaskManager queue;
    CParallelTaskManager parallel;
    CAdvancedTaskManager advanced;
    CTaskController controller;
    CGameTaskManager* top = CGameTaskManager::Instance();
    const Taker takers[] = {
        {"the same manager again", [&](CGameTask* t) { return manager.AddTask(t); }},
        {"queue", [&](CGameTask* t) { return queue.AddTask(t); }},
        {"parallel", [&](CGameTask* t) { return parallel.AddTask(t); }},
        {"advanced", [&](CGameTask* t) { return advanced.AddTask(t); }},
        {"controller", [&](CGameTask* t) { return controller.SetTask(t); }},
        {"game task manager", [&](CGameTask* t) { return top->AddTask(t); }},
    };
    auto* child = new ProbeTask(&journal, "c", 0);
    auto* queued = new ProbeTask(&journal, "q", 0);
    manager.AddTask(child);
    bool added = false;
    child->onUpdate = [&] {
        // During an update, the urgent add is accepted but deferred, then placed at the front once
        // the tick ends (see the check of front().task below).
        added = manager.AddUrgentTask(queued);
        for (const Taker& taker : takers)
        {
            SCOPED_TRACE(taker.what);
            EXPECT_FALSE(taker.take(queued));
        }
        // If a taker had wrongly accepted queued, clearing these runners would destroy it, and
        // that would appear as extra journal lines at tick 1.
        queue.Clear(); // would destroy what the queue took
        advanced.Clear();
    };
    journal.tick = 1;
    manager.Update(0.1f);
    EXPECT_TRUE(added);
    ASSERT_EQ(manager.GetEntries().size(), 2u);
    EXPECT_EQ(manager.GetEntries().front().task, queued);
    EXPECT_EQ(queued->GetHost(), &manager);
    // Once the deferred add is done, the manager hosts the task and no runner holds it.
    EXPECT_EQ(queued->GetHolder(), nullptr);
    EXPECT_EQ(controller.GetTask(), nullptr);
    EXPECT_TRUE(top->GetControllers().empty());
    // The queued task is not entered in the same tick it was queued, so only the child's lines
    // appear.
    EXPECT_EQ(journal.At(1), (Lines{"c.entry", "c.update"}));
}

TEST_F(TaskOwnershipTest, AStartStillWaitingToBeRegisteredRefusesASecondStart)
{
    CGameTaskManager* top = CGameTaskManager::Instance();
    auto* starter = new ProbeTask(&journal, "s");
    auto* task = new ProbeTask(&journal, "t", 0);
    bool first = false;
    bool second = true;
    bool third = true;
    // All three calls happen within one tick: the first start is accepted, and the second start
    // and the registration are refused while the first is still waiting.
    starter->onUpdate = [&] {
        first = top->AddTask(task);
        second = top->AddTask(task);
        third = top->RegisterTask(task);
    };
    top->AddTask(starter);
    top->Update(0.1f);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(third);
    EXPECT_EQ(top->GetControllers().size(), 1u);
    // The single controller that remains is the one found for task, and it runs task.
    EXPECT_EQ(top->FindController(task)->GetTask(), task);
}

TEST_F(TaskOwnershipTest, EveryManagerRefusesNullItselfAndAnyTaskAboveIt)
{
    // outer (queue) > middle (advanced) > inner (parallel)
    CQueueTaskManager outer;
    auto* middle = new CAdvancedTaskManager();
    auto* inner = new CParallelTaskManager();
    ASSERT_TRUE(outer.AddTask(middle));
    ASSERT_TRUE(middle->AddTask(inner));
    // These lambdas ignore their argument, so take(nullptr) only triggers the fixed call each one
    // makes.
    const Taker takers[] = {
        {"queue null", [&](CGameTask*) { return outer.AddTask(nullptr); }},
        {"queue itself", [&](CGameTask*) { return outer.AddTask(&outer); }},
        {"queue urgent itself", [&](CGameTask*) { return outer.AddUrgentTask(&outer); }},
        {"advanced null", [&](CGameTask*) { return middle->AddTask(nullptr); }},
        {"advanced itself", [&](CGameTask*) { return middle->AddUrgentTask(middle); }},
        {"advanced its parent", [&](CGameTask*) { return middle->AddTask(&outer); }},
        {"parallel null", [&](CGameTask*) { return inner->AddTask(nullptr); }},
        {"parallel itself", [&](CGameTask*) { return inner->AddTask(inner); }},
        {"parallel its grandparent", [&](CGameTask*) { return inner->AddTask(&outer); }},
        {"parallel its parent", [&](CGameTask*) { return inner->AddTask(middle); }},
    };
    for (const Taker& taker : takers)
    {
        SCOPED_TRACE(taker.what);
        EXPECT_FALSE(taker.take(nullptr));
    }
    // Each manager still has only its one original child, so no refused add went through.
    EXPECT_EQ(outer.GetTasks().size(), 1u);
    EXPECT_EQ(middle->GetEntries().size(), 1u);
    EXPECT_TRUE(inner->GetTasks().empty());

    // Nothing recurses: the tree still runs and finishes.
    inner->AddTask(new ProbeTask(&journal, "leaf"));
    journal.tick = 1;
    // Two updates are enough: the first runs the leaf from entry to destroyed, and by the second
    // the whole tree reports finished instead of recursing.
    outer.Update(0.1f);
    outer.Update(0.1f);
    EXPECT_EQ(journal.At(1), (Lines{"leaf.entry", "leaf.update", "leaf.exit", "leaf.destroyed"}));
    EXPECT_TRUE(outer.IsFinished());
}

TEST_F(TaskOwnershipTest, AFrontChildHandedBackAndFinishedInTheSameTickBelongsToTheCaller)
{
    // The front child is removed from its queue as it is entered, then finishes in that same tick.
    CQueueTaskManager queue;
    auto* front = new ProbeTask(&journal, "f", 1);
    auto* next = new ProbeTask(&journal, "n", 1);
    queue.AddTask(front);
    queue.AddTask(next);
    // The front child removes itself from the queue while it is being entered.
    front->onEntry = [&] { EXPECT_TRUE(queue.RemoveTask(front)); };
    journal.tick = 1;
    queue.Update(0.1f);
    // Even though it was removed, front still updates and exits in this tick, and the queue does
    // not destroy it.
    EXPECT_EQ(journal.At(1), (Lines{"f.entry", "f.update", "f.exit"}));
    EXPECT_EQ(queue.GetTasks().size(), 1u);
    EXPECT_FALSE(front->IsHeld());
    // It can run elsewhere now.
    CAdvancedTaskManager other;
    // Being released by the queue frees front, so another manager can take it.
    EXPECT_TRUE(other.AddTask(front));
}

} // namespace
