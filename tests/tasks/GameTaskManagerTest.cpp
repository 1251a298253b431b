/*
 * Checks CGameTaskManager, the singleton that runs each task through a CTaskController stepped by
 * CUpdateManager and reports registrations to listeners. The fixture's Listener writes to the same
 * Journal as the probes, so one list shows the order of registration, lifecycle and unregistration
 * calls. Tick sets the journal's tick number and runs one update of 1/30 s. TearDown destroys both
 * singletons and clears the scene link, so each test starts with fresh instances. Object returns
 * distinct pointers into a static buffer, which the tests only pass along and compare.
 */
#include "core/CUpdateManager.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"
#include "tasks/ITaskSceneLink.h"
#include "tests/support/LogCapture.h"
#include "tests/tasks/ProbeTask.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using TaskTest::Journal;
using TaskTest::Lines;
using TaskTest::ProbeTask;
using TestSupport::LogCapture;

namespace
{

// Notes registrations in the same journal as the probes.
struct Listener : CGameTaskManagerListener
{
    explicit Listener(Journal* journal) : m_journal(journal)
    {
    }
    void OnTaskRegistered(CGameTask* task, CSceneObject*) override
    {
        m_journal->Note(Label(task), "registered");
    }
    void OnTaskUnregistered(CGameTask* task, CSceneObject* object) override
    {
        // A non-null object marks an unregistration that also unbinds, written as
        // "unregistered-bound".
        m_journal->Note(Label(task), object ? "unregistered-bound" : "unregistered");
    }
    static std::string Label(CGameTask* task)
    {
        // Written as "?" when the task is null or its name yields a null pointer.
        const char* name = task ? task->GetName().c_str() : nullptr;
        return name ? name : "?";
    }
    Journal* m_journal;
};

class GameTaskManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        manager = CGameTaskManager::Instance();
        manager->AddListener(&listener);
    }
    void TearDown() override
    {
        // The task manager goes first; its destruction removes its units from the update manager,
        // as the destruction test checks.
        CGameTaskManager::DestroyInstance();
        CUpdateManager::DestroyInstance();
        // Cleared so that a link set by one test does not reach the next test's instance.
        CGameTaskManager::SetSceneLink(nullptr);
    }

    /// A probe named after its label, so that the listener can tell it.
    ProbeTask* Probe(const std::string& label, int updatesToFinish = 0)
    {
        auto* task = new ProbeTask(&journal, label, updatesToFinish);
        // The name lets the listener label the task and lets FindTaskByName look it up.
        task->SetName(label.c_str());
        return task;
    }
    void Tick(int tick)
    {
        journal.tick = tick;
        CUpdateManager::Instance()->UpdateAll(1.0f / 30.0f);
    }
    static CSceneObject* Object(int index)
    {
        // Four bytes give four distinct addresses, for indexes 0 to 3.
        alignas(8) static char storage[4];
        return reinterpret_cast<CSceneObject*>(&storage[index]);
    }

    Journal journal;
    Listener listener{&journal};
    CGameTaskManager* manager = nullptr;
};

TEST_F(GameTaskManagerTest, ATaskRunsFromTheNextTickAndStopsAtTheEndOfTheTickItFinishes)
{
    // A null task is refused, and so is a task that is already added.
    EXPECT_FALSE(manager->AddTask(nullptr));
    auto* task = Probe("t", 1);
    EXPECT_TRUE(manager->AddTask(task));
    EXPECT_FALSE(manager->AddTask(task));
    // Adding makes the task's controller its context at once.
    EXPECT_EQ(task->GetContext(), manager->FindController(task));
    Tick(1);
    EXPECT_EQ(journal.At(0), (Lines{"t.registered"}));
    // Registered at tick 0, outside any tick, then entered, finished and removed at tick 1; its
    // controller is gone by the end of that tick.
    EXPECT_EQ(journal.At(1), (Lines{"t.entry", "t.update", "t.unregistered", "t.exit", "t.destroyed"}));
    EXPECT_TRUE(manager->GetControllers().empty());
}

TEST_F(GameTaskManagerTest, ATaskRegisteredInsideATickIsEnteredAtTheNext)
{
    auto* starter = Probe("s");
    auto* late = Probe("l");
    starter->onUpdate = [&] {
        // The guard registers late only once, in tick 1; by tick 2 its context is already set.
        if (!late->GetContext())
        {
            EXPECT_TRUE(manager->RegisterTask(late));
        }
        // Its context is its controller at once, also while the registration waits.
        EXPECT_NE(late->GetContext(), nullptr);
    };
    manager->AddTask(starter);
    Tick(1);
    Tick(2);
    // Registered during tick 1, late is entered only at tick 2.
    EXPECT_EQ(journal.At(1), (Lines{"s.entry", "s.update", "l.registered"}));
    EXPECT_EQ(journal.At(2), (Lines{"s.update", "l.entry", "l.update"}));
}

TEST_F(GameTaskManagerTest, UnregisteringAWaitingRegistrationFailsAndItRegistersAtTheNextRest)
{
    auto* starter = Probe("s");
    auto* waiting = Probe("w");
    bool unregistered = true;
    starter->onUpdate = [&] {
        if (waiting->GetContext())
            return;
        manager->AddTask(waiting);
        // The registration still waits, so unregistering refuses; two controllers after the tick
        // show it went through at the end.
        unregistered = manager->UnregisterTask(waiting);
    };
    manager->AddTask(starter);
    Tick(1);
    EXPECT_FALSE(unregistered);
    EXPECT_EQ(manager->GetControllers().size(), 2u);
}

TEST_F(GameTaskManagerTest, IndexesByNameAndGuidKeepTheFirstTaskAndLogClashes)
{
    LogCapture log;
    auto* first = Probe("same");
    auto* second = Probe("same");
    auto* unnamed = new ProbeTask(&journal, "u", 0);
    // Sharing first's name and GUID makes second a clash in both indexes; unnamed has no name and
    // a null Guid.
    second->SetGUID(first->GetGUID());
    unnamed->SetGUID(Guid());
    manager->AddTask(first);
    manager->AddTask(second);
    manager->AddTask(unnamed);
    // The indexes keep the first registrant; an empty name and a null Guid find nothing.
    EXPECT_EQ(manager->FindTaskByName("same"), first);
    EXPECT_EQ(manager->FindTaskByName(StringEdict<0>()), nullptr);
    EXPECT_EQ(manager->FindTaskByGuid(first->GetGUID()), first);
    EXPECT_EQ(manager->FindTaskByGuid(Guid()), nullptr);

    const Guid guid = first->GetGUID();
    // Unregistering the clashing second task leaves first in both indexes.
    EXPECT_TRUE(manager->UnregisterTask(second));
    EXPECT_EQ(manager->FindTaskByName("same"), first);
    EXPECT_TRUE(manager->UnregisterTask(first));
    EXPECT_EQ(manager->FindTaskByName("same"), nullptr);
    EXPECT_EQ(manager->FindTaskByGuid(guid), nullptr);
    EXPECT_TRUE(manager->UnregisterTask(unnamed));

    // One line for each clash at registration, and again at unregistration, in this order.
    EXPECT_EQ(log.Texts("game.task.manager"),
              (std::vector<std::string>{"Registered task with duplicate GUID", "Registered task with duplicate name",
                                        "Registered task with null GUID", "Unregistered task with duplicate GUID",
                                        "Unregistered task with duplicate name", "Unregistered task with null GUID"}));
    for (const LogCapture::Entry& entry : log.Entries())
        if (entry.channel == "game.task.manager")
        {
            EXPECT_EQ(entry.level, 1) << entry.text;
        }
}

TEST_F(GameTaskManagerTest, ARenamedTaskLeavesNoIndexEntryBehind)
{
    auto* task = Probe("old");
    manager->AddTask(task);
    const Guid guid = task->GetGUID();
    // Name and GUID change after registration, yet unregistering still clears the entries under
    // the old keys.
    task->SetName("new");
    task->SetGUID(NewGuid());
    manager->UnregisterTask(task);
    EXPECT_EQ(manager->FindTaskByName("old"), nullptr);
    EXPECT_EQ(manager->FindTaskByGuid(guid), nullptr);
}

TEST_F(GameTaskManagerTest, TheRegistrationBlockRefusesOnlyScriptRegistrations)
{
    manager->RaiseRegistrationBlock();
    auto* script = Probe("s");
    EXPECT_FALSE(manager->RegisterTask(script));
    EXPECT_FALSE(manager->RegisterTaskWithSceneObject(script, Object(0)));
    // The block does not refuse AddTask, only RegisterTask and RegisterTaskWithSceneObject.
    EXPECT_TRUE(manager->AddTask(Probe("g")));
    manager->LowerRegistrationBlock();
    // One raise and two lowers leave the count at 0, not below it.
    manager->LowerRegistrationBlock();
    EXPECT_EQ(manager->GetRegistrationBlock(), 0u);
    EXPECT_TRUE(manager->RegisterTask(script));
}

TEST_F(GameTaskManagerTest, BoundTasksStopWhenTheirObjectLeavesTheScene)
{
    auto* bound = Probe("b");
    auto* other = Probe("o");
    auto* free = Probe("f");
    manager->RegisterTaskWithSceneObject(bound, Object(0));
    manager->RegisterTaskWithSceneObject(other, Object(1));
    // free is registered with a null object, so it is bound to none.
    manager->RegisterTaskWithSceneObject(free, nullptr);
    Tick(1);
    manager->OnObjectUnregistered(Object(0));
    // A null object matches no task; other stays bound to Object(1).
    manager->OnObjectUnregistered(nullptr);
    // The object is gone at once; the task stops at the start of the next tick.
    EXPECT_EQ(bound->GetSceneObject(), nullptr);
    EXPECT_EQ(other->GetSceneObject(), Object(1));
    Tick(2);
    // At tick 2, b stops first, before the others update.
    EXPECT_EQ(journal.At(2), (Lines{"b.unregistered", "b.exit", "b.destroyed", "o.update", "f.update"}));
}

TEST_F(GameTaskManagerTest, BoundTasksStopWhenTheSceneReplacesItsContext)
{
    auto* bound = Probe("b");
    auto* waiting = Probe("w");
    auto* free = Probe("f");
    manager->RegisterTaskWithSceneObject(bound, Object(0));
    manager->AddTask(free);
    // A bound task whose registration still waits when the context goes stops too.
    bound->onUpdate = [&] {
        manager->RegisterTaskWithSceneObject(waiting, Object(1));
        // Replacing the context unbinds both the running bound task and the one whose registration
        // is still waiting.
        manager->OnSceneContextReplaced();
        EXPECT_EQ(bound->GetSceneObject(), nullptr);
        EXPECT_EQ(waiting->GetSceneObject(), nullptr);
    };
    Tick(1);
    // Registered first, then stopped newest first; the waiting one was never entered.
    EXPECT_EQ(journal.At(1), (Lines{"b.entry", "b.update", "f.entry", "f.update", "w.registered", "w.unregistered",
                                    "w.exit", "w.destroyed", "b.unregistered", "b.exit", "b.destroyed"}));
    // Only f remains.
    EXPECT_EQ(manager->GetControllers().size(), 1u);
}

TEST_F(GameTaskManagerTest, AQueuedTaskStoppedOutsideATickLeavesTheQueueAndSparesTheNextTask)
{
    // Both ways of queueing a bound task's stop outside a tick are put through the same steps.
    const struct
    {
        const char* what;
        std::function<void(CGameTaskManager&)> queue;
    } cases[] = {
        {"object unregistered", [](CGameTaskManager& m) { m.OnObjectUnregistered(Object(0)); }},
        {"context replaced", [](CGameTaskManager& m) { m.OnSceneContextReplaced(); }},
    };
    int tick = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* bound = Probe("b");
        ASSERT_TRUE(manager->RegisterTaskWithSceneObject(bound, Object(0)));
        c.queue(*manager);
        EXPECT_EQ(manager->GetQueuedRemovalCount(), 1u);
        EXPECT_TRUE(manager->UnregisterTask(bound));
        // A count of 0 shows the queued removal went away with the task.
        EXPECT_EQ(manager->GetQueuedRemovalCount(), 0u);

        auto* next = Probe("n");
        ASSERT_TRUE(manager->AddTask(next));
        // Capture starts only now, so only messages written during the tick are checked.
        LogCapture log;
        Tick(++tick);
        EXPECT_EQ(journal.At(tick), (Lines{"n.entry", "n.update"})) << "the new task runs and is not stopped";
        EXPECT_TRUE(log.Texts("game.task.manager").empty());
        // Clears n so that the next case starts with no tasks.
        manager->UnregisterAll();
    }
}

TEST_F(GameTaskManagerTest, AControllerDroppedBeforeItsFirstStepExitsItsTask)
{
    auto* task = Probe("t");
    manager->AddTask(task);
    // Dropped before any step, the task exits without ever being entered.
    manager->UnregisterTask(task);
    EXPECT_EQ(journal.At(0), (Lines{"t.registered", "t.unregistered", "t.exit", "t.destroyed"}));

    CTaskController standalone;
    auto* first = Probe("a", 1);
    standalone.SetTask(first);
    // The dt of 0.5 reaches the task, and one update finishes a.
    standalone.Step(0.5f);
    EXPECT_TRUE(first->IsFinished());
    EXPECT_FLOAT_EQ(first->lastDt, 0.5f);
    standalone.SetTask(Probe("b"));
    journal.tick = 1;
    // Setting null exits and destroys b, which was never stepped.
    EXPECT_TRUE(standalone.SetTask(nullptr));
    EXPECT_EQ(journal.At(1), (Lines{"b.exit", "b.destroyed"}));
}

TEST_F(GameTaskManagerTest, ATaskStoppedInTheTickItFinishesIsStoppedOnce)
{
    auto* task = Probe("t", 1);
    // Unregistering during its own last update stops it only once, with no second exit and no log
    // line.
    task->onUpdate = [&] { EXPECT_TRUE(manager->UnregisterTask(task)); };
    manager->AddTask(task);
    LogCapture log;
    Tick(1);
    EXPECT_EQ(journal.At(1), (Lines{"t.entry", "t.update", "t.unregistered", "t.exit", "t.destroyed"}));
    EXPECT_TRUE(log.Texts("game.task.manager").empty());
}

TEST_F(GameTaskManagerTest, UnregisterScriptTasksStopsThemNewestFirst)
{
    manager->RegisterTask(Probe("s1"));
    manager->AddTask(Probe("g"));
    manager->RegisterTaskWithSceneObject(Probe("s2"), Object(0));
    journal.tick = 1;
    // Only script registrations go, newest first: s2 (bound) and then s1; g, added with AddTask,
    // stays.
    manager->UnregisterScriptTasks();
    EXPECT_EQ(journal.At(1), (Lines{"s2.unregistered-bound", "s2.exit", "s2.destroyed", "s1.unregistered", "s1.exit",
                                    "s1.destroyed"}));
    EXPECT_EQ(manager->GetControllers().size(), 1u);
}

TEST_F(GameTaskManagerTest, UnregisterAllStopsTasksThatExitingTasksStart)
{
    auto* first = Probe("a");
    // Each exit adds another task during UnregisterAll, which keeps going until none remain.
    first->onExit = [&] {
        auto* second = Probe("b");
        second->onExit = [&] { manager->AddTask(Probe("c")); };
        manager->AddTask(second);
    };
    manager->AddTask(first);
    journal.tick = 1;
    manager->UnregisterAll();
    EXPECT_TRUE(manager->GetControllers().empty());
    EXPECT_EQ(journal.At(1),
              (Lines{"a.unregistered", "a.exit", "a.destroyed", "b.registered", "b.unregistered", "b.exit",
                     "b.destroyed", "c.registered", "c.unregistered", "c.exit", "c.destroyed"}));
}

TEST_F(GameTaskManagerTest, DestroyingTheManagerStopsEveryTaskWhileItIsStillTheInstance)
{
    auto* task = Probe("a");
    task->onExit = [&] { EXPECT_TRUE(CGameTaskManager::Instance()->AddTask(Probe("b"))); };
    manager->AddTask(task);
    // The listener is removed so that the journal shows only lifecycle lines during destruction.
    manager->RemoveListener(&listener);
    journal.tick = 1;
    // During destruction Instance() still returns this manager, so b is added and then stopped
    // too; afterwards the pointer is null.
    CGameTaskManager::DestroyInstance();
    EXPECT_EQ(CGameTaskManager::InstancePointer(), nullptr);
    EXPECT_EQ(journal.At(1), (Lines{"a.exit", "a.destroyed", "b.exit", "b.destroyed"}));
    EXPECT_TRUE(CUpdateManager::Instance()->GetUnits().empty());
}

TEST_F(GameTaskManagerTest, TheSceneLinkConnectsAndDisconnectsTheManager)
{
    struct Link : ITaskSceneLink
    {
        void Connect(CGameTaskManager* m) override
        {
            calls.push_back(m ? "connect" : "connect-null");
        }
        void Disconnect(CGameTaskManager* m) override
        {
            calls.push_back(m ? "disconnect" : "disconnect-null");
        }
        std::vector<std::string> calls;
    };
    Link link;
    CGameTaskManager::SetSceneLink(&link); // the manager exists already: connected at once
    // Destroying disconnects, the new Instance connects, and clearing the link disconnects: four
    // calls, none with a null manager.
    CGameTaskManager::DestroyInstance();
    CGameTaskManager::Instance();
    CGameTaskManager::SetSceneLink(nullptr);
    EXPECT_EQ(link.calls, (std::vector<std::string>{"connect", "disconnect", "connect", "disconnect"}));
}

} // namespace

namespace
{
// The hooks are captureless lambdas, so they reach the journal and the manager through these.
Journal* s_hookJournal = nullptr;
CGameTaskManager* s_hookManager = nullptr;
} // namespace

TEST_F(GameTaskManagerTest, TickHooksBracketTheTickAndTheEndFindsTheManagerAtRest)
{
    s_hookJournal = &journal;
    s_hookManager = manager;
    CGameTaskManager::SetTickHooks([] { s_hookJournal->Note("hook", "before"); },
                                   [] {
                                       s_hookJournal->Note("hook", "after");
                                       // At rest: stopping a task happens at once.
                                       s_hookManager->UnregisterScriptTasks();
                                   });
    auto* finishing = Probe("f", 1);
    auto* scripted = Probe("s", 0);
    manager->AddTask(finishing);
    manager->RegisterTask(scripted);
    Tick(1);
    // With the hooks cleared and no tasks left, tick 2 writes nothing.
    CGameTaskManager::SetTickHooks(nullptr, nullptr);
    Tick(2);
    // The after hook runs once f has been removed at the end of the tick, and its
    // UnregisterScriptTasks stops s at once.
    EXPECT_EQ(journal.At(1), (Lines{"hook.before", "f.entry", "f.update", "s.entry", "s.update", "f.unregistered",
                                    "f.exit", "f.destroyed", "hook.after", "s.unregistered", "s.exit", "s.destroyed"}));
    EXPECT_TRUE(journal.At(2).empty());
}
