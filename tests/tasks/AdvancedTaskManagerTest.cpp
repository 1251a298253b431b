/*
 * Drives CAdvancedTaskManager through its modes with ProbeTask children and checks which lifecycle
 * calls each tick produced. Each test adds probes that finish after a set number of updates, then
 * advances ticks with Tick. It compares the journal's lines for each tick. Children reads the
 * order of the manager's entries, to check how they are reordered.
 */
#include "tasks/CAdvancedQueueTaskManager.h"
#include "tasks/CAdvancedTaskManager.h"
#include "tasks/CQueueTaskManager.h"
#include "tasks/CTaskCallback.h"
#include "tests/tasks/ProbeTask.h"

#include <gtest/gtest.h>

#include <vector>

using TaskTest::Journal;
using TaskTest::Lines;
using TaskTest::ProbeTask;
using TaskTest::Tick;

namespace
{

// Task pointers in entry order, used to check reordering after looping or urgent adds.
std::vector<CGameTask*> Children(const CAdvancedTaskManager& manager)
{
    std::vector<CGameTask*> tasks;
    for (const CAdvancedTaskManager::Entry& entry : manager.GetEntries())
        tasks.push_back(entry.task);
    return tasks;
}

TEST(AdvancedTaskManagerTest, RunsChildrenOneAfterAnotherAndHostsThem)
{
    Journal journal;
    CAdvancedTaskManager manager;
    EXPECT_TRUE(manager.IsFinished());
    // The third argument is the count of updates until the probe finishes: a, with 2, spans ticks
    // 1 and 2, so b enters only at tick 3.
    auto* a = new ProbeTask(&journal, "a", 2);
    auto* b = new ProbeTask(&journal, "b", 1);
    manager.AddTask(a);
    manager.AddTask(b);
    EXPECT_EQ(a->GetHost(), static_cast<IGameTaskHost*>(&manager));
    EXPECT_FALSE(manager.IsFinished());
    for (int tick = 1; tick <= 3; ++tick)
    {
        Tick(manager, journal, tick);
        // The manager finishes only at tick 3, when its last child exits.
        EXPECT_EQ(manager.IsFinished(), tick == 3) << tick;
    }
    EXPECT_EQ(journal.At(1), (Lines{"a.entry", "a.update"}));
    EXPECT_EQ(journal.At(2), (Lines{"a.update", "a.exit", "a.destroyed"}));
    EXPECT_EQ(journal.At(3), (Lines{"b.entry", "b.update", "b.exit", "b.destroyed"}));
    EXPECT_EQ(CAdvancedQueueTaskManager().GetType(), "AdvancedQueueTaskManager");
}

TEST(AdvancedTaskManagerTest, LoopedChildrenStartAgain)
{
    // Parallel: every finished child is entered again at the next tick; the manager never finishes.
    {
        Journal journal;
        CAdvancedTaskManager manager;
        manager.SetParallel(true);
        manager.SetLooped(true);
        // AnyTask is set as well, yet with looping the manager still never finishes.
        manager.SetAnyTask(true);
        manager.AddTask(new ProbeTask(&journal, "a", 1));
        manager.AddTask(new ProbeTask(&journal, "b", 2));
        for (int tick = 1; tick <= 3; ++tick)
            Tick(manager, journal, tick);
        EXPECT_EQ(journal.At(1), (Lines{"a.entry", "a.update", "a.exit", "b.entry", "b.update"}));
        EXPECT_EQ(journal.At(2), (Lines{"a.entry", "a.update", "a.exit", "b.update", "b.exit"}));
        EXPECT_EQ(journal.At(3), (Lines{"a.entry", "a.update", "a.exit", "b.entry", "b.update"}));
        EXPECT_FALSE(manager.IsFinished());
    }
    // One after another: the finished first child goes to the back and the next runs at the next tick.
    {
        Journal journal;
        CAdvancedTaskManager manager;
        manager.SetLooped(true);
        auto* a = new ProbeTask(&journal, "a", 1);
        auto* b = new ProbeTask(&journal, "b", 1);
        manager.AddTask(a);
        manager.AddTask(b);
        Tick(manager, journal, 1);
        // a finished at tick 1 and moved behind b.
        EXPECT_EQ(Children(manager), (std::vector<CGameTask*>{b, a}));
        Tick(manager, journal, 2);
        Tick(manager, journal, 3);
        EXPECT_EQ(journal.At(2), (Lines{"b.entry", "b.update", "b.exit"}));
        EXPECT_EQ(journal.At(3), (Lines{"a.entry", "a.update", "a.exit"}));
    }
}

TEST(AdvancedTaskManagerTest, InfiniteAndAnyTaskFlags)
{
    Journal journal;
    CAdvancedTaskManager infinite;
    infinite.SetInfinite(true);
    EXPECT_FALSE(infinite.IsFinished());

    // Any task: finished once a child finished; the other children stay until the manager goes.
    {
        CAdvancedTaskManager any;
        any.SetParallel(true);
        any.SetAnyTask(true);
        any.AddTask(new ProbeTask(&journal, "a", 1));
        // A count of 0 never finishes, so only a can end the manager.
        any.AddTask(new ProbeTask(&journal, "b", 0));
        Tick(any, journal, 1);
        EXPECT_TRUE(any.IsFinished());
        // a was removed at tick 1; the one remaining entry is b.
        EXPECT_EQ(any.GetEntries().size(), 1u);
        // Set so that the lines the manager's destructor writes at the end of this scope fall
        // under tick 2.
        journal.tick = 2;
    }
    EXPECT_EQ(journal.At(2), (Lines{"b.exit", "b.destroyed"}));
}

TEST(AdvancedTaskManagerTest, ChangesDuringATickWaitForItsEnd)
{
    Journal journal;
    CAdvancedTaskManager manager;
    auto* running = new ProbeTask(&journal, "r", 0);
    auto* before = new ProbeTask(&journal, "before");
    auto* after = new ProbeTask(&journal, "after");
    auto* u1 = new ProbeTask(&journal, "u1");
    auto* u2 = new ProbeTask(&journal, "u2");
    manager.AddTask(running);
    // Starts true so the check after the tick proves that RemoveTask returned false.
    bool removedPending = true;
    running->onUpdate = [&] {
        manager.AddTask(before);
        // before is still pending within this tick, so RemoveTask refuses it.
        removedPending = manager.RemoveTask(before);
        manager.AddUrgentTask(u1);
        // Clear removes r, the only entry present at that moment; r exits and is destroyed within
        // tick 1 although it never finished by itself.
        manager.Clear();
        manager.AddUrgentTask(u2);
        manager.AddTask(after);
    };
    Tick(manager, journal, 1);
    EXPECT_FALSE(removedPending);
    // The entries present at Clear are removed; what was added in the same tick, before or after, stays, the
    // urgent ones in front in reverse order.
    EXPECT_EQ(journal.At(1), (Lines{"r.entry", "r.update", "r.exit", "r.destroyed"}));
    EXPECT_EQ(Children(manager), (std::vector<CGameTask*>{u2, u1, before, after}));
}

TEST(AdvancedTaskManagerTest, ContextGoesToChildrenAddedLaterToo)
{
    Journal journal;
    CTaskCallback context;
    CAdvancedTaskManager manager;
    auto* early = new ProbeTask(&journal, "e");
    manager.AddTask(early);
    // A context set after early was added still reaches it, and late receives it when it is added.
    manager.SetContext(&context);
    auto* late = new ProbeTask(&journal, "l");
    manager.AddTask(late);
    EXPECT_EQ(early->GetContext(), &context);
    EXPECT_EQ(late->GetContext(), &context);
    // RemoveTask destroys the child at once, outside any tick: the journal tick is still 0.
    EXPECT_TRUE(manager.RemoveTask(late));
    EXPECT_EQ(journal.lines.back(), "0 l.destroyed");
}

TEST(AdvancedTaskManagerTest, RunTasksInParallelWrapsBothInAParallelManager)
{
    Journal journal;
    CQueueTaskManager queue;
    auto* a = new ProbeTask(&journal, "a", 1);
    auto* b = new ProbeTask(&journal, "b", 2);
    // The queue receives a single parallel CAdvancedTaskManager holding both tasks.
    ASSERT_TRUE(RunTasksInParallel(&queue, a, b));
    ASSERT_EQ(queue.GetTasks().size(), 1u);
    auto* wrapper = dynamic_cast<CAdvancedTaskManager*>(queue.GetTasks().front());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_TRUE(wrapper->GetParallel());
    EXPECT_FALSE(wrapper->GetAnyTask() || wrapper->GetLooped() || wrapper->GetInfinite());
    Tick(queue, journal, 1);
    Tick(queue, journal, 2);
    // a is destroyed only after b has been updated in the same tick; b, with 2 updates, finishes
    // at tick 2.
    EXPECT_EQ(journal.At(1), (Lines{"a.entry", "a.update", "a.exit", "b.entry", "b.update", "a.destroyed"}));
    EXPECT_EQ(journal.At(2), (Lines{"b.update", "b.exit", "b.destroyed"}));
    EXPECT_TRUE(queue.IsFinished());

    auto* c = new ProbeTask(&journal, "c");
    // With a null queue the call fails and leaves c unheld, so the test deletes c itself.
    EXPECT_FALSE(RunTasksInParallel(nullptr, c, nullptr));
    EXPECT_FALSE(c->IsHeld());
    delete c;
}

} // namespace
