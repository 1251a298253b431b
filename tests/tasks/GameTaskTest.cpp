/*
 * Checks the hosting rules of game tasks: a task keeps at most one host, refuses a repeated or
 * second assignment and a mismatched dismissal, and reports each refusal on the "game.task" log
 * channel. Each table case builds a fresh ProbeTask and may give it a host first. It then makes
 * one measured Assign or Dismiss call while a LogCapture counts the messages. Further tests cover
 * deleting a task that still has a host, a task held by a queue manager, name lookup, the
 * obligatory flag in parameters, GUIDs, and the scene object reached through a context.
 */
#include "core/CParams.h"
#include "tasks/CQueueTaskManager.h"
#include "tasks/CTaskController.h"
#include "tests/support/LogCapture.h"
#include "tests/tasks/ProbeTask.h"

#include <gtest/gtest.h>

#include <functional>

using TaskTest::Journal;
using TaskTest::ProbeTask;
using TestSupport::LogCapture;

namespace
{

// A runner that hosts tasks and is never hosted itself.
struct Host : IGameTaskHost
{
    // Both overrides return false; the tests only use a Host's address as the host that a task
    // stores.
    bool Assign(IGameTaskHost*) override
    {
        return false;
    }
    bool Dismiss(IGameTaskHost*) override
    {
        return false;
    }
};

TEST(GameTaskTest, AssignAndDismissFollowTheHostingRules)
{
    Host a;
    Host b;
    struct Case
    {
        const char* what;
        // Host given to the task before the measured call, or null to start from a free task.
        IGameTaskHost* stored;
        bool assign; // else dismiss
        IGameTaskHost* host;
        bool result;
        // Host that GetHost must report after the measured call.
        IGameTaskHost* after;
        const char* message; // on "game.task", or null for none
        // Expected level of the message; only checked when message is set.
        int level;
    };
    // A refusal keeps the stored host, e.g. assigning b to a task held by a returns false and
    // GetHost still gives a. Passing null to either call clears a stored host and succeeds. A
    // repeat assignment to the same host logs at level 0, the other refusals at level 3.
    const Case cases[] = {
        {"assign to a free task", nullptr, true, &a, true, &a, nullptr, 0},
        {"assign null clears", &a, true, nullptr, true, nullptr, nullptr, 0},
        {"assign again to the same host", &a, true, &a, false, &a, "Repeated task assignment (ProbeTask)", 0},
        {"assign to a second host", &a, true, &b, false, &a, "Task is already assigned (ProbeTask)", 3},
        {"dismiss null clears", &a, false, nullptr, true, nullptr, nullptr, 0},
        {"dismiss an unassigned task", nullptr, false, &a, false, nullptr,
         "Task is already dismissed or not yet assigned (ProbeTask)", 3},
        {"dismiss by its host", &a, false, &a, true, nullptr, nullptr, 0},
        {"dismiss by another host", &a, false, &b, false, &a, "Mismatched task dismissal (ProbeTask)", 3},
    };
    Journal journal;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh task per case, so no host carries over between cases.
        ProbeTask task(&journal, "t");
        if (c.stored)
        {
            ASSERT_TRUE(task.Assign(c.stored));
        }
        // Opened after the setup Assign, so only the messages of the measured call are captured.
        LogCapture log;
        EXPECT_EQ(c.assign ? task.Assign(c.host) : task.Dismiss(c.host), c.result);
        EXPECT_EQ(task.GetHost(), c.after);
        if (c.message)
        {
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_EQ(log.Entries()[0].channel, "game.task");
            EXPECT_EQ(log.Entries()[0].text, c.message);
            EXPECT_EQ(log.Entries()[0].level, c.level);
        }
        else
        {
            EXPECT_TRUE(log.Entries().empty());
        }
        // Leaves the task without a host before it is destroyed at the end of the iteration.
        task.Assign(nullptr);
    }
}

// Deleting a task that still has a host logs one level 3 message and still runs the destructor,
// which the journal records under tick 0.
TEST(GameTaskTest, DestroyingAnAssignedTaskLogsOnceAndDestroysIt)
{
    Journal journal;
    Host host;
    LogCapture log;
    auto* task = new ProbeTask(&journal, "t");
    task->Assign(&host);
    delete task;
    EXPECT_EQ(log.Texts("game.task"), (std::vector<std::string>{"Destroying an assigned task"}));
    EXPECT_EQ(log.Entries().at(0).level, 3);
    EXPECT_EQ(journal.lines, (TaskTest::Lines{"0 t.destroyed"}));
}

// A task added to a queue gets the queue as holder but no host, and Assign still refuses it with
// the already-assigned message.
TEST(GameTaskTest, TaskHeldByAListManagerRefusesAHost)
{
    Journal journal;
    Host host;
    CQueueTaskManager queue;
    auto* task = new ProbeTask(&journal, "t");
    // The queue now owns the task and destroys it together with itself at the end of the test.
    ASSERT_TRUE(queue.AddTask(task));
    EXPECT_EQ(task->GetHost(), nullptr);
    EXPECT_EQ(task->GetHolder(), &queue);
    LogCapture log;
    EXPECT_FALSE(task->Assign(&host));
    EXPECT_EQ(log.Texts("game.task"), (std::vector<std::string>{"Task is already assigned (ProbeTask)"}));
}

// FindTask ignores case, so INTRO finds intro. An empty query matches no task, named or not.
TEST(GameTaskTest, FindTaskNeverMatchesTheEmptyName)
{
    Journal journal;
    ProbeTask unnamed(&journal, "u");
    ProbeTask named(&journal, "n");
    named.SetName("intro");
    EXPECT_EQ(unnamed.FindTask(StringEdict<0>()), nullptr);
    EXPECT_EQ(named.FindTask(StringEdict<0>()), nullptr);
    EXPECT_EQ(named.FindTask("INTRO"), &named);
    EXPECT_EQ(named.FindTask("outro"), nullptr);

    CQueueTaskManager queue;
    auto* child = new ProbeTask(&journal, "c");
    child->SetName("child");
    queue.AddTask(new ProbeTask(&journal, "first"));
    queue.AddTask(child);
    // The manager's FindTask looks through its children and finds the second one.
    EXPECT_EQ(queue.FindTask("child"), child);
    EXPECT_EQ(queue.FindTask(StringEdict<0>()), nullptr);
}

// Only a stored bool true counts; an int 1 under the same key or a missing key gives false.
TEST(GameTaskTest, IsObligatoryReadsOnlyABool)
{
    struct Case
    {
        const char* what;
        std::function<void(CParams&)> fill;
        bool expected;
    };
    const Case cases[] = {
        {"true", [](CParams& p) { p.SetBool("obligatory", true); }, true},
        {"false", [](CParams& p) { p.SetBool("obligatory", false); }, false},
        {"int 1", [](CParams& p) { p.SetInt("obligatory", 1); }, false},
        {"missing", [](CParams&) {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CParams params;
        c.fill(params);
        EXPECT_EQ(CGameTask::IsObligatory(params), c.expected);
    }
}

TEST(GameTaskTest, GuidsAreDistinctUntilSetAndContextGivesTheSceneObject)
{
    Journal journal;
    ProbeTask first(&journal, "a");
    ProbeTask second(&journal, "b");
    // Each new task gets its own non-nil GUID until SetGUID copies one over.
    EXPECT_NE(first.GetGUID(), second.GetGUID());
    EXPECT_FALSE(first.GetGUID().is_nil());
    second.SetGUID(first.GetGUID());
    EXPECT_EQ(first.GetGUID(), second.GetGUID());

    EXPECT_EQ(first.GetSceneObject(), nullptr);
    alignas(8) char storage[1];
    // The test only compares this pointer; the controller hands it back through the task's
    // GetSceneObject.
    CSceneObject* object = reinterpret_cast<CSceneObject*>(storage);
    CTaskController controller(object, nullptr);
    first.SetContext(&controller);
    EXPECT_EQ(first.GetSceneObject(), object);
    // Detaches the task from the controller, which goes out of scope before the task.
    first.SetContext(nullptr);
}

} // namespace
