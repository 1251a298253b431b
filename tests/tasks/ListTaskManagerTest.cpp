/*
 * Drives the list task managers one tick at a time with ProbeTask children and compares what the
 * journal recorded in each tick. The queue manager runs only its front child per tick. It enters
 * and updates that child and, once the child finishes, exits and destroys it. Urgent additions go
 * to the front, last added first. Removal, Clear and destruction are checked for one exit and one
 * destruction per child. The parallel manager updates every child in the same tick. It finishes
 * when all children have, or in any mode with the first.
 */
#include "tasks/CParallelTaskManager.h"
#include "tasks/CQueueTaskManager.h"
#include "tasks/CSafetyParallelTaskManager.h"
#include "tasks/CTaskCallback.h"
#include "tests/support/LogCapture.h"
#include "tests/tasks/ProbeTask.h"

#include <gtest/gtest.h>

#include <vector>

using TaskTest::Journal;
using TaskTest::Lines;
using TaskTest::ProbeTask;
using TaskTest::Tick;
using TestSupport::LogCapture;

namespace
{

// Copies the manager's task list in order, so tests can compare it with an expected vector of
// pointers.
std::vector<CGameTask*> Children(const CAbstractTaskManager& manager)
{
    return {manager.GetTasks().begin(), manager.GetTasks().end()};
}

// Each child needs one update, so each tick takes one child through entry, update, exit and
// destruction. The queue reports finished only after the third tick.
TEST(QueueTaskManagerTest, RunsOneChildPerTickAndFinishesAfterTheLast)
{
    Journal journal;
    CQueueTaskManager queue;
    for (const char* label : {"a", "b", "c"})
        queue.AddTask(new ProbeTask(&journal, label));
    EXPECT_FALSE(queue.IsFinished());
    for (int tick = 1; tick <= 3; ++tick)
    {
        SCOPED_TRACE(tick);
        Tick(queue, journal, tick);
        // Label of the child expected in this tick: tick 1 gives a, tick 3 gives c.
        const std::string x(1, static_cast<char>('a' + tick - 1));
        EXPECT_EQ(journal.At(tick), (Lines{x + ".entry", x + ".update", x + ".exit", x + ".destroyed"}));
        EXPECT_EQ(queue.IsFinished(), tick == 3);
    }
}

// An empty queue reports unfinished before its first update. Unfinished mode makes it report
// unfinished again even after it ran out.
TEST(QueueTaskManagerTest, EmptyQueueIsUnfinishedUntilItsFirstUpdate)
{
    Journal journal;
    CQueueTaskManager queue;
    EXPECT_FALSE(queue.IsFinished());
    Tick(queue, journal, 1);
    EXPECT_TRUE(queue.IsFinished());
    queue.SetUnfinishedMode(true);
    EXPECT_FALSE(queue.IsFinished());
}

// Each urgent addition goes to the very front, so b, added after a, runs first and the ordinary
// task x runs last.
TEST(QueueTaskManagerTest, UrgentTasksRunLastAddedFirst)
{
    Journal journal;
    CQueueTaskManager queue;
    auto* x = new ProbeTask(&journal, "x");
    auto* a = new ProbeTask(&journal, "a");
    auto* b = new ProbeTask(&journal, "b");
    queue.AddTask(x);
    queue.AddUrgentTask(a);
    queue.AddUrgentTask(b);
    EXPECT_EQ(Children(queue), (std::vector<CGameTask*>{b, a, x}));
    for (int tick = 1; tick <= 3; ++tick)
        Tick(queue, journal, tick);
    EXPECT_EQ(journal.At(1).front(), "b.entry");
    EXPECT_EQ(journal.At(2).front(), "a.entry");
    EXPECT_EQ(journal.At(3).front(), "x.entry");
}

// Urgent tasks that the running child adds during its update go right behind it while it keeps
// running. When the child finishes in that tick, the new urgent task takes the front instead.
TEST(QueueTaskManagerTest, UrgentTasksAddedWhileUpdatingFollowTheRunningChild)
{
    Journal journal;
    CQueueTaskManager queue;
    // Needs two updates, so it runs across ticks 1 and 2.
    auto* running = new ProbeTask(&journal, "r", 2);
    auto* x = new ProbeTask(&journal, "x");
    auto* u1 = new ProbeTask(&journal, "u1");
    auto* u2 = new ProbeTask(&journal, "u2");
    auto* v = new ProbeTask(&journal, "v");
    queue.AddTask(running);
    queue.AddTask(x);
    int updates = 0;
    running->onUpdate = [&] {
        if (++updates == 1)
        {
            queue.AddUrgentTask(u1);
            queue.AddUrgentTask(u2);
        }
        else
        {
            queue.AddUrgentTask(v);
        }
    };
    Tick(queue, journal, 1);
    // Not interrupted: the urgent tasks follow it, the last added first.
    EXPECT_EQ(Children(queue), (std::vector<CGameTask*>{running, u2, u1, x}));
    Tick(queue, journal, 2);
    // It finished in the tick: the urgent task goes before the new front.
    EXPECT_EQ(journal.At(2), (Lines{"r.update", "r.exit", "r.destroyed"}));
    EXPECT_EQ(Children(queue), (std::vector<CGameTask*>{v, u2, u1, x}));
}

// An urgent task added between ticks runs completely in tick 2 without exiting r. In tick 3 r is
// updated again with no second entry and finishes after its second update.
TEST(QueueTaskManagerTest, UrgentTaskBetweenTicksInterruptsWithoutASecondEntry)
{
    Journal journal;
    CQueueTaskManager queue;
    queue.AddTask(new ProbeTask(&journal, "r", 2));
    Tick(queue, journal, 1);
    queue.AddUrgentTask(new ProbeTask(&journal, "u"));
    Tick(queue, journal, 2);
    Tick(queue, journal, 3);
    EXPECT_EQ(journal.At(2), (Lines{"u.entry", "u.update", "u.exit", "u.destroyed"}));
    EXPECT_EQ(journal.At(3), (Lines{"r.update", "r.exit", "r.destroyed"}));
}

TEST(QueueTaskManagerTest, ChildRemovedDuringTheTickIsHandedBackNotDestroyed)
{
    // The child removes itself from its own queue in its update; it finishes in that tick or keeps running.
    for (int updatesToFinish : {0, 1})
    {
        SCOPED_TRACE(updatesToFinish);
        Journal journal;
        CQueueTaskManager queue;
        // With 0 the child never finishes; with 1 it finishes in the update that removes it.
        // Either way the queue exits it once and does not destroy it.
        auto* child = new ProbeTask(&journal, "c", updatesToFinish);
        auto* next = new ProbeTask(&journal, "n");
        queue.AddTask(child);
        queue.AddTask(next);
        bool removed = false;
        child->onUpdate = [&] { removed = queue.RemoveTask(child); };
        Tick(queue, journal, 1);
        EXPECT_TRUE(removed);
        EXPECT_EQ(journal.At(1), (Lines{"c.entry", "c.update", "c.exit"}));
        EXPECT_EQ(Children(queue), (std::vector<CGameTask*>{next}));
        EXPECT_FALSE(child->IsHeld());
        // The test owns the removed child now; its destruction is noted under tick 1 because the
        // tick was not advanced.
        delete child;
        EXPECT_EQ(journal.lines.back(), "1 c.destroyed");
    }
}

// RemoveTask returns false for null and for a task no longer in the list. Removing the running
// child outside a tick calls its exit but does not destroy it.
TEST(QueueTaskManagerTest, RemoveTaskOutsideATickExitsAStartedChild)
{
    Journal journal;
    CQueueTaskManager queue;
    // Never finishes, so it is still running after tick 1.
    auto* child = new ProbeTask(&journal, "c", 0);
    queue.AddTask(child);
    Tick(queue, journal, 1);
    EXPECT_FALSE(queue.RemoveTask(nullptr));
    EXPECT_TRUE(queue.RemoveTask(child));
    EXPECT_FALSE(queue.RemoveTask(child));
    EXPECT_EQ(journal.lines.back(), "1 c.exit");
    EXPECT_TRUE(queue.GetTasks().empty());
    delete child;
}

// The same pointer may be queued twice. Each run enters, updates and exits it, and only the last
// run destroys it, so it is deleted once.
TEST(QueueTaskManagerTest, TaskQueuedTwiceRunsTwiceAndIsDestroyedAfterItsLastRun)
{
    Journal journal;
    CQueueTaskManager queue;
    auto* task = new ProbeTask(&journal, "t");
    EXPECT_TRUE(queue.AddTask(task));
    EXPECT_TRUE(queue.AddTask(task));
    Tick(queue, journal, 1);
    Tick(queue, journal, 2);
    EXPECT_EQ(journal.At(1), (Lines{"t.entry", "t.update", "t.exit"}));
    EXPECT_EQ(journal.At(2), (Lines{"t.entry", "t.update", "t.exit", "t.destroyed"}));
}

// Clear inside the running child's update destroys every child present then, including the
// twice-queued w only once. A task added right after Clear survives as the only child.
TEST(QueueTaskManagerTest, ClearDuringATickDestroysTheChildrenThenButKeepsLaterAdditions)
{
    Journal journal;
    CQueueTaskManager queue;
    auto* running = new ProbeTask(&journal, "r", 0);
    auto* twice = new ProbeTask(&journal, "w");
    auto* later = new ProbeTask(&journal, "l");
    queue.AddTask(running);
    queue.AddTask(twice);
    queue.AddTask(twice);
    running->onUpdate = [&] {
        queue.Clear();
        queue.AddTask(later);
    };
    Tick(queue, journal, 1);
    EXPECT_EQ(journal.At(1), (Lines{"r.entry", "r.update", "r.exit", "r.destroyed", "w.destroyed"}));
    EXPECT_EQ(Children(queue), (std::vector<CGameTask*>{later}));
}

// Destroying the queue exits only the child that was started, then destroys each child once.
TEST(QueueTaskManagerTest, DestructionExitsAStartedChildOnce)
{
    Journal journal;
    {
        CQueueTaskManager queue;
        queue.AddTask(new ProbeTask(&journal, "s", 0));
        queue.AddTask(new ProbeTask(&journal, "w"));
        Tick(queue, journal, 1);
        // Notes the lines written by the queue's destructor at the closing brace under tick 2.
        journal.tick = 2;
    }
    EXPECT_EQ(journal.At(2), (Lines{"s.exit", "s.destroyed", "w.destroyed"}));
}

// While Clear exits the started child, that child's exit hook adds sibling back. Clear then
// neither destroys sibling nor drops it from the list.
TEST(QueueTaskManagerTest, AChildPutBackByAnExitingSiblingDuringClearStays)
{
    Journal journal;
    CQueueTaskManager queue;
    auto* started = new ProbeTask(&journal, "s", 0);
    auto* sibling = new ProbeTask(&journal, "b");
    queue.AddTask(started);
    queue.AddTask(sibling);
    Tick(queue, journal, 1);
    started->onExit = [&] { queue.AddTask(sibling); };
    journal.tick = 2;
    queue.Clear();
    EXPECT_EQ(journal.At(2), (Lines{"s.exit", "s.destroyed"}));
    EXPECT_EQ(Children(queue), (std::vector<CGameTask*>{sibling}));
}

// SetContext on the queue reaches the children already in it. A child added later keeps the
// context it was given.
TEST(QueueTaskManagerTest, ContextGoesToChildrenPresentWhenItIsSet)
{
    Journal journal;
    CTaskCallback context;
    CTaskCallback own;
    CQueueTaskManager queue;
    auto* early = new ProbeTask(&journal, "e");
    auto* late = new ProbeTask(&journal, "l");
    queue.AddTask(early);
    queue.SetContext(&context);
    late->SetContext(&own);
    queue.AddTask(late);
    EXPECT_EQ(early->GetContext(), &context);
    EXPECT_EQ(late->GetContext(), &own);
}

// Both children are updated in tick 1. a finishes and is exited and destroyed at once, while b
// keeps running until its third update.
TEST(ParallelTaskManagerTest, NormalModeFinishesWhenEveryChildHas)
{
    Journal journal;
    CParallelTaskManager parallel;
    parallel.AddTask(new ProbeTask(&journal, "a", 1));
    parallel.AddTask(new ProbeTask(&journal, "b", 3));
    for (int tick = 1; tick <= 3; ++tick)
    {
        Tick(parallel, journal, tick);
        EXPECT_EQ(parallel.IsFinished(), tick == 3) << tick;
    }
    EXPECT_EQ(journal.At(1), (Lines{"a.entry", "a.update", "a.exit", "a.destroyed", "b.entry", "b.update"}));
}

// In any mode the manager finishes in the tick its first child finishes. A sibling already entered
// is exited, and one never entered is only destroyed.
TEST(ParallelTaskManagerTest, AnyModeFinishesWithTheFirstFinishedChild)
{
    struct Case
    {
        bool finisherFirst;
        Lines tick1;
    };
    const Case cases[] = {
        {true, {"A.entry", "A.update", "A.exit", "A.destroyed", "B.destroyed"}},
        {false, {"B.entry", "B.update", "A.entry", "A.update", "A.exit", "A.destroyed", "B.exit", "B.destroyed"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.finisherFirst);
        Journal journal;
        CParallelTaskManager parallel;
        parallel.SetMode(CParallelTaskManager::modeAny);
        auto* a = new ProbeTask(&journal, "A", 1);
        auto* b = new ProbeTask(&journal, "B", 0);
        parallel.AddTask(c.finisherFirst ? a : b);
        parallel.AddTask(c.finisherFirst ? b : a);
        Tick(parallel, journal, 1);
        EXPECT_EQ(journal.At(1), c.tick1);
        EXPECT_TRUE(parallel.IsFinished());
    }
}

// A repeated add returns false and logs a level 3 message on the manager's channel. The task still
// runs once and is destroyed once.
TEST(ParallelTaskManagerTest, AddingAChildTwiceIsLoggedAndRunsItOnce)
{
    Journal journal;
    CParallelTaskManager parallel;
    auto* task = new ProbeTask(&journal, "t");
    LogCapture log;
    EXPECT_TRUE(parallel.AddTask(task));
    EXPECT_FALSE(parallel.AddTask(task));
    ASSERT_EQ(log.Texts("tasks.parallel-task-manager"), (std::vector<std::string>{"Attempt to add existing task"}));
    EXPECT_EQ(log.Entries().at(0).level, 3);
    Tick(parallel, journal, 1);
    EXPECT_EQ(journal.At(1), (Lines{"t.entry", "t.update", "t.exit", "t.destroyed"}));
}

// When deleted, the safety variant passes itself to its owner's OnTaskManagerDestroyed, so the
// owner can null its pointer. It reports the parallel manager's type name and, in unfinished mode,
// stays unfinished with no children.
TEST(ParallelTaskManagerTest, SafetyVariantTellsItsOwnerWhenItDies)
{
    struct Owner : CSafetyParallelTaskManagerOwner
    {
        void OnTaskManagerDestroyed(CSafetyParallelTaskManager* dead) override
        {
            // Clears the pointer only if it is the manager being destroyed.
            if (manager == dead)
                manager = nullptr;
        }
        CSafetyParallelTaskManager* manager = nullptr;
    };
    Owner owner;
    owner.manager = new CSafetyParallelTaskManager(&owner);
    owner.manager->SetUnfinishedMode(true);
    EXPECT_EQ(owner.manager->GetType(), "ParallelTaskManager");
    Journal journal;
    Tick(*owner.manager, journal, 1);
    EXPECT_FALSE(owner.manager->IsFinished());
    delete owner.manager;
    EXPECT_EQ(owner.manager, nullptr);
}

} // namespace
