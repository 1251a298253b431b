/*
 * Exercises the Loader's queues and worker threads with probe tasks that record, in a shared
 * Journal, when they run and when their completion is collected. Submitting with true queues a
 * task at once, while false holds it until the next Update. Workers run General and Sound tasks,
 * and each Update on the test thread runs MainThread tasks and completes finished tasks one per
 * pass. SetUp takes the singleton from Loader::Instance and TearDown calls DestroyInstance, which
 * one test also calls mid-test to check shutdown. Later tests tie in the resource handlers through
 * WaitResourceTask, through loads that run on the loader, and through the service that starts and
 * stops the loader inside the services core.
 */
#include "TestHandler.h"

#include "core/CServicesCore.h"
#include "resources/BaseTask.h"
#include "resources/CResourceLoaderService.h"
#include "resources/Loader.h"
#include "resources/TaskSet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace Resources;

namespace
{

// What the tasks of one test saw, in the order the main thread saw it.
struct Journal
{
    // Names in the order Complete was called, which happens during Update on the test thread.
    std::vector<std::string> completed;
    std::vector<std::string> runs; // main-thread runs only
};

class ProbeTask : public BaseTask
{
  public:
    // runsToFinish sets how many Execute calls pass before the task finishes itself: with 2, the
    // first run only records itself and the second calls Finish(true).
    ProbeTask(std::string name, int kind, Journal& journal, int runsToFinish = 1)
        : m_name(std::move(name)), m_kind(kind), m_journal(journal), m_runsLeft(runsToFinish)
    {
    }

    int GetKind() const override
    {
        return m_kind;
    }
    // executions is atomic because workers run this while the test thread reads it, and thread
    // keeps the id of the last runner. Only MainThread runs are journaled, since they happen on
    // the test thread and the vector has no lock.
    void Execute(TaskSet&) override
    {
        executions.fetch_add(1);
        thread = std::this_thread::get_id();
        if (m_kind == MainThread)
            m_journal.runs.push_back(m_name);
        if (--m_runsLeft == 0)
            Finish(true);
    }
    // Records the name before handing over to BaseTask::Complete, so completed follows the order
    // in which the loader collected finished tasks.
    void Complete() override
    {
        m_journal.completed.push_back(m_name);
        BaseTask::Complete();
    }

    std::atomic<int> executions{0};
    std::thread::id thread;

  private:
    std::string m_name;
    int m_kind;
    Journal& m_journal;
    int m_runsLeft;
};

// Spawns a child on its first run and waits until it sees the child finish.
class ParentTask : public ProbeTask
{
  public:
    ParentTask(Journal& journal, TaskPtr child) : ProbeTask("parent", General, journal), m_child(std::move(child))
    {
    }

    // Replaces the probe's run entirely: it places the child in the executor's spawned list and
    // marks itself waiting instead of finishing.
    void Execute(TaskSet& executor) override
    {
        executions.fetch_add(1);
        executor.spawned.push_back(m_child);
        SetWaiting(true);
    }
    // Ignores every task but its own child, compared by address. Resetting m_child before Finish
    // drops the parent's reference to the child.
    void OnTaskFinished(Task& finished) override
    {
        if (&finished != m_child.get())
            return;
        m_child.reset();
        Finish(true);
    }

  private:
    TaskPtr m_child;
};

// Blocks its worker for a while once started.
class SlowTask : public ProbeTask
{
  public:
    using ProbeTask::ProbeTask;
    // started is set before the sleep, so a test can wait until a worker is inside this task and
    // then act while it is still running.
    void Execute(TaskSet& executor) override
    {
        started = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ProbeTask::Execute(executor);
    }
    std::atomic<bool> started{false};
};

class LoaderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // TearDown destroys the singleton, so each SetUp's Instance call is expected to give a
        // fresh loader.
        loader = Loader::Instance();
    }
    void TearDown() override
    {
        Loader::DestroyInstance();
    }

    /// Waits (bounded) until the workers have handed back everything they were given.
    void WaitIdle()
    {
        // Polls every 1 ms for up to 20000 tries, about 20 seconds, so a stuck worker fails the
        // assertion instead of hanging the test.
        for (int i = 0; i < 20000 && loader->IsBusy(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_FALSE(loader->IsBusy());
    }

    Loader* loader = nullptr;
    Journal journal;
};

TEST_F(LoaderTest, SubmitRefusesNullAndDropsUnknownKinds)
{
    // A null task is refused whether it is queued at once or deferred.
    EXPECT_FALSE(loader->Submit(nullptr, true));
    EXPECT_FALSE(loader->Submit(nullptr, false));
    // Kind 7 matches no task kind. Submit accepts the task, but after three passes it has never
    // run and the test's pointer is the only reference left.
    boost::intrusive_ptr<ProbeTask> stray(new ProbeTask("stray", 7, journal));
    EXPECT_TRUE(loader->Submit(stray, true));
    EXPECT_TRUE(loader->Submit(stray, false));
    for (int i = 0; i < 3; ++i)
        loader->Update();
    EXPECT_EQ(0, stray->executions.load());
    EXPECT_EQ(1, stray->RefCount()) << "no queue kept it";
}

TEST_F(LoaderTest, CompletesOnePerPassMainThenGeneralThenSound)
{
    std::vector<boost::intrusive_ptr<ProbeTask>> tasks;
    // Three General and two Sound tasks are submitted and allowed to finish on the workers before
    // the MainThread task exists.
    for (const char* name : {"s1", "s2", "g1", "g2", "g3"})
    {
        tasks.emplace_back(new ProbeTask(name, name[0] == 's' ? Task::Sound : Task::General, journal));
        loader->Submit(tasks.back(), true);
    }
    WaitIdle();
    boost::intrusive_ptr<ProbeTask> main(new ProbeTask("m", Task::MainThread, journal));
    loader->Submit(main, true);

    // Six passes for six tasks: the MainThread task runs and completes in pass 1. Finished General
    // tasks are collected before Sound ones, one per pass, each group in submission order.
    for (size_t pass = 1; pass <= 6; ++pass)
    {
        loader->Update();
        EXPECT_EQ(pass, journal.completed.size()) << "one completion per pass";
    }
    EXPECT_EQ((std::vector<std::string>{"m", "g1", "g2", "g3", "s1", "s2"}), journal.completed);

    const std::thread::id mainThread = std::this_thread::get_id();
    EXPECT_EQ(mainThread, main->thread);
    // General and Sound tasks run off the test thread on two different workers, and both Sound
    // tasks share a single worker.
    EXPECT_NE(mainThread, tasks[2]->thread);
    EXPECT_NE(mainThread, tasks[0]->thread);
    EXPECT_NE(tasks[0]->thread, tasks[2]->thread) << "sounds load on a worker of their own";
    EXPECT_EQ(tasks[0]->thread, tasks[1]->thread);
}

TEST_F(LoaderTest, DeferredSubmissionWaitsForTheNextPass)
{
    boost::intrusive_ptr<ProbeTask> general(new ProbeTask("g", Task::General, journal));
    // A deferred task has still not run after 20 ms and the loader is not busy. The first Update
    // hands it to a worker, and the second collects its completion.
    loader->Submit(general, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(0, general->executions.load());
    EXPECT_FALSE(loader->IsBusy());
    loader->Update();
    WaitIdle();
    loader->Update();
    EXPECT_EQ((std::vector<std::string>{"g"}), journal.completed);
}

TEST_F(LoaderTest, UnfinishedMainThreadTasksTakeTurns)
{
    // Each task needs two runs. Pass 1 runs a and pass 2 runs b. Pass 3 runs a again and completes
    // it, and pass 4 does the same for b.
    loader->Submit(new ProbeTask("a", Task::MainThread, journal, 2), true);
    loader->Submit(new ProbeTask("b", Task::MainThread, journal, 2), true);
    loader->Update();
    loader->Update();
    EXPECT_TRUE(journal.completed.empty());
    loader->Update();
    EXPECT_EQ((std::vector<std::string>{"a"}), journal.completed);
    loader->Update();
    EXPECT_EQ((std::vector<std::string>{"a", "b", "a", "b"}), journal.runs);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), journal.completed);
}

TEST_F(LoaderTest, WaitingParentFinishesInThePassThatCollectsItsChild)
{
    boost::intrusive_ptr<ProbeTask> child(new ProbeTask("child", Task::Sound, journal));
    boost::intrusive_ptr<ParentTask> parent(new ParentTask(journal, child));
    loader->Submit(parent, true);
    WaitIdle();
    loader->Update(); // collects the parent waiting and the child spawned
    EXPECT_TRUE(parent->IsWaiting());
    EXPECT_FALSE(parent->IsFinished());
    EXPECT_EQ(0, child->executions.load()) << "the child is resubmitted in the next pass";

    // Each pass can resubmit the spawned child and then waits for the workers, with at most ten
    // passes before the check below.
    for (int pass = 0; pass < 10 && !child->IsFinished(); ++pass)
    {
        loader->Update();
        WaitIdle();
    }
    ASSERT_EQ(1, child->executions.load());
    loader->Update(); // collects the child finished: the parent sees it in this pass
    EXPECT_TRUE(parent->IsFinished());
    // One more pass completes the parent, so the completion order is child, then parent.
    loader->Update();
    EXPECT_EQ((std::vector<std::string>{"child", "parent"}), journal.completed);
}

TEST_F(LoaderTest, WaitResourceTaskFollowsTheResourceStatus)
{
    // This fixture does not register the resource handlers, so the test registers them here and
    // shuts them down at its end.
    TestResources::RegisterTestHandlers();
    EntityPtr sprite = CreateEntity(8);
    EntityPtr doomed = CreateEntity(8);
    const struct
    {
        const char* what;
        ResourceId id;
    } cases[] = {{"missing", MakeId(8, 999)}, {"ready later", sprite->Id()}, {"destroyed later", doomed->Id()}};
    std::vector<RequestPtr> requests;
    for (const auto& c : cases)
    {
        boost::intrusive_ptr<WaitResourceTask> task(new WaitResourceTask(c.id));
        requests.emplace_back(new Request());
        task->SetRequest(requests.back());
        loader->Submit(task, true);
    }
    for (int pass = 0; pass < 6; ++pass)
        loader->Update();
    // The missing id ends its wait with a failed result, while the two existing but idle entities
    // keep their requests open.
    EXPECT_TRUE(requests[0]->IsDone());
    EXPECT_FALSE(requests[0]->Result());
    EXPECT_FALSE(requests[1]->IsDone());
    EXPECT_FALSE(requests[2]->IsDone());

    // The sprite is switched to immediate so Acquire makes it Ready without a request. Once the
    // doomed entity is destroyed, the next passes must finish both waits, with success only for
    // the Ready one.
    sprite->HeaderPart()->immediate = true;
    Acquire(sprite->Id());
    Destroy(doomed);
    for (int pass = 0; pass < 6; ++pass)
        loader->Update();
    EXPECT_TRUE(requests[1]->IsDone() && requests[1]->Result());
    EXPECT_TRUE(requests[2]->IsDone());
    EXPECT_FALSE(requests[2]->Result());
    TestResources::ShutdownTestHandlers();
}

TEST_F(LoaderTest, ShutdownDropsQueuedTasksWithoutCompletingThem)
{
    // A slow General task occupies a worker, five General tasks are queued while it runs, and a
    // deferred Sound task waits for an Update that never comes.
    boost::intrusive_ptr<SlowTask> busy(new SlowTask("busy", Task::General, journal));
    std::vector<boost::intrusive_ptr<ProbeTask>> queued;
    loader->Submit(busy, true);
    for (int i = 0; i < 5; ++i)
    {
        queued.emplace_back(new ProbeTask("queued", Task::General, journal));
        loader->Submit(queued.back(), true);
    }
    queued.emplace_back(new ProbeTask("deferred", Task::Sound, journal));
    loader->Submit(queued.back(), false);
    // Waits up to about five seconds for a worker to enter the slow task, so that shutdown starts
    // while that task is running.
    for (int i = 0; i < 5000 && !busy->started; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(busy->started);

    // DestroyInstance must let the running task end, drop every queued task without running it,
    // and complete nothing. A RefCount of 1 shows that only the test's pointers remain.
    Loader::DestroyInstance();
    EXPECT_EQ(1, busy->executions.load()) << "the running task was not interrupted";
    EXPECT_EQ(1, busy->RefCount());
    for (const auto& task : queued)
    {
        EXPECT_EQ(0, task->executions.load());
        EXPECT_EQ(1, task->RefCount()) << "every queue let go";
    }
    EXPECT_TRUE(journal.completed.empty());
}

// Resources released, destroyed and acquired again while workers are loading them.
TEST_F(LoaderTest, ReleasingResourcesDuringTheirLoadsStaysClean)
{
    // With viaLoader set, loads run on the loader's workers, so releases, immediate acquires and
    // destroys happen while requests are still in flight.
    TestResources::RegisterTestHandlers();
    TestResources::TheSteps().viaLoader = true;
    std::vector<EntityPtr> entities;
    for (int i = 0; i < 40; ++i)
        entities.push_back(CreateEntity(i % 2 ? 8 : 3));
    // A fixed seed replays the same 400 random operations on every run.
    std::mt19937 random(12345);
    for (int round = 0; round < 400; ++round)
    {
        EntityPtr& entity = entities[random() % entities.size()];
        // Of six outcomes, two acquire, one releases, one acquires immediately, one destroys and
        // replaces, and one does nothing. An Update follows every round.
        switch (random() % 6)
        {
        case 0:
        case 1:
            Acquire(entity->Id());
            break;
        case 2:
            GetHandler(entity->Id())->Release(entity);
            break;
        case 3:
            GetHandler(entity->Id())->AcquireImmediate(entity);
            break;
        case 4:
            Destroy(entity);
            // TypeId is read through the destroyed entity, still held in the slot, before the slot
            // is overwritten, so the replacement keeps the same type.
            entity = CreateEntity(entity->TypeId());
            break;
        default:
            break;
        }
        loader->Update();
    }
    // Every entity is acquired once more. Up to 2000 passes then run until the loader is idle and
    // no entity is still Requested.
    for (const EntityPtr& entity : entities)
        Acquire(entity->Id());
    for (int pass = 0; pass < 2000; ++pass)
    {
        loader->Update();
        bool settled = !loader->IsBusy();
        for (const EntityPtr& entity : entities)
            settled = settled && GetStatus(entity) != Status::Requested;
        if (settled)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (const EntityPtr& entity : entities)
    {
        EXPECT_EQ(Status::Ready, GetStatus(entity));
        EXPECT_TRUE(entity->Has(EntityFlags::Deployed)) << "deployed from completely loaded bytes";
    }
    auto& calls = TestResources::TheSteps().calls;
    EXPECT_GT(calls["request"], calls["complete"]) << "some loads were abandoned on the way";
    Loader::DestroyInstance();
    TestResources::ShutdownTestHandlers();
}

// Adding the service must start the loader, and a single core Frame must run and complete a
// MainThread task that was queued at once.
TEST(ResourceLoaderService, CompletesTasksInTheFramesOfTheServicesCore)
{
    Journal journal;
    {
        CSTServicesCore core;
        ASSERT_TRUE(core.Init());
        ASSERT_TRUE(core.AddService(new CResourceLoaderService()));
        ASSERT_TRUE(Loader::InstancePointer()) << "the service starts the loader";
        Loader::Instance()->Submit(new ProbeTask("main", Task::MainThread, journal), true);
        core.Frame();
        EXPECT_EQ((std::vector<std::string>{"main"}), journal.completed);

        // The deferred task never runs: removing the service stops the loader first, so after
        // Shutdown only the first completion is recorded.
        Loader::Instance()->Submit(new ProbeTask("queued", Task::MainThread, journal), false);
        EXPECT_TRUE(core.RemoveServiceByName(Name("EngineResourceLoader")));
        EXPECT_FALSE(Loader::InstancePointer()) << "removing the service stops the loader";
        core.Shutdown();
    }
    EXPECT_EQ(1u, journal.completed.size());
}

} // namespace
