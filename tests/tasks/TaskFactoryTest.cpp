/*
 * Checks the task factory singleton and the waiting tasks it creates. Create wraps CreateTask in a
 * unique_ptr so each created task is freed. UpdatesToFinish enters a task and counts 1/30 s
 * updates until it finishes. The tests check seven registered type names and their defaults, and
 * that parameters apply only when stored as the expected kind. They also check the update count of
 * each wait, the random wait's draws, and that input waits end on key and button events from
 * CSystemEventManager.
 */
#include "core/CParams.h"
#include "core/CSystemEventManager.h"
#include "core/Random.h"
#include "tasks/CAdvancedTaskManager.h"
#include "tasks/CParallelTaskManager.h"
#include "tasks/CQueueTaskManager.h"
#include "tasks/CRandomWaitTask.h"
#include "tasks/CTaskFactory.h"
#include "tasks/CWaitInputTask.h"
#include "tasks/CWaitInputTimeoutTask.h"
#include "tasks/CWaitTask.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

constexpr float kDt = 1.0f / 30.0f;

// Returns null for a type name the factory does not know.
std::unique_ptr<CGameTask> Create(const char* type, const CParams& params = CParams())
{
    return std::unique_ptr<CGameTask>(CTaskFactory::Instance()->CreateTask(type, params));
}

/// Enters the task and updates it until it finishes: the number of updates, or -1 past `limit`.
int UpdatesToFinish(CGameTask& task, int limit = 1000)
{
    // Enters first, since a wait starts counting its time on entry.
    task.OnEntry();
    for (int updates = 1; updates <= limit; ++updates)
    {
        task.Update(kDt);
        if (task.IsFinished())
            return updates;
    }
    // -1 means the task was still unfinished after limit updates.
    return -1;
}

// Each case checks the concrete class and its defaults, such as a 1 s wait and a 0.5 to 1 s random
// range. It also checks that creating without parameters gives the same type. The names in the
// last loop are not registered and give null.
TEST(TaskFactoryTest, CreatesTheSevenTasksUnderTheirTypeNames)
{
    struct Case
    {
        const char* type;
        std::function<bool(CGameTask&)> initial;
    };
    const Case cases[] = {
        {"QueueTaskManager", [](CGameTask& t) { return dynamic_cast<CQueueTaskManager*>(&t) != nullptr; }},
        {"ParallelTaskManager",
         [](CGameTask& t) {
             auto* p = dynamic_cast<CParallelTaskManager*>(&t);
             return p && p->GetMode() == CParallelTaskManager::modeNormal;
         }},
        {"AdvancedTaskManager",
         [](CGameTask& t) {
             auto* a = dynamic_cast<CAdvancedTaskManager*>(&t);
             return a && !a->GetParallel() && !a->GetAnyTask() && !a->GetLooped() && !a->GetInfinite();
         }},
        {"WaitTask",
         [](CGameTask& t) {
             auto* w = dynamic_cast<CWaitTask*>(&t);
             return w && w->GetWait() == 1.0f;
         }},
        {"WaitInputTask", [](CGameTask& t) { return dynamic_cast<CWaitInputTask*>(&t) != nullptr; }},
        {"WaitInputTimeoutTask",
         [](CGameTask& t) {
             auto* w = dynamic_cast<CWaitInputTimeoutTask*>(&t);
             return w && w->GetTimeout() == 1.0f;
         }},
        {"RandomWaitTask",
         [](CGameTask& t) {
             auto* r = dynamic_cast<CRandomWaitTask*>(&t);
             return r && r->GetMinWait() == 0.5f && r->GetMaxWait() == 1.0f;
         }},
    };
    EXPECT_EQ(CTaskFactory::Instance()->GetCreators().size(), 7u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CGameTask> task = Create(c.type);
        ASSERT_NE(task, nullptr);
        // The reported type equals the name the task was created under.
        EXPECT_EQ(task->GetType(), StringEdict<0>(c.type));
        EXPECT_TRUE(c.initial(*task));
        std::unique_ptr<CGameTask> plain(CTaskFactory::Instance()->CreateTask(c.type));
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->GetType(), task->GetType());
    }
    for (const char* missing : {"AdvancedQueueTaskManager", "ScriptTask", "", "waittask-nope"})
        EXPECT_EQ(Create(missing), nullptr) << missing;
}

// A key takes effect only when stored as the kind the task reads: a float for the times and a name
// for the name. Only the types that take settings apply them, and the queue manager keeps no name.
TEST(TaskFactoryTest, AppliesOnlyParametersOfTheRightKindAndOnlyToConfigurableTasks)
{
    CParams params;
    params.SetName("name", "pause");
    params.SetInt("wait", 2);
    params.SetFloat("timeout", 3.0f);
    params.SetFloat("minwait", 2.0f);
    params.SetFloat("maxwait", 4.0f);
    std::unique_ptr<CGameTask> wait = Create("WaitTask", params);
    EXPECT_EQ(static_cast<CWaitTask&>(*wait).GetWait(), 1.0f); // an int is not a float
    EXPECT_EQ(wait->GetName(), "pause");
    std::unique_ptr<CGameTask> timeout = Create("WaitInputTimeoutTask", params);
    EXPECT_EQ(static_cast<CWaitInputTimeoutTask&>(*timeout).GetTimeout(), 3.0f);
    std::unique_ptr<CGameTask> random = Create("RandomWaitTask", params);
    EXPECT_EQ(static_cast<CRandomWaitTask&>(*random).GetMinWait(), 2.0f);
    EXPECT_EQ(static_cast<CRandomWaitTask&>(*random).GetMaxWait(), 4.0f);
    EXPECT_EQ(Create("QueueTaskManager", params)->GetName(), StringEdict<0>());

    // Stored again as a float, the same key now takes effect.
    params.SetFloat("wait", 2.0f);
    EXPECT_EQ(static_cast<CWaitTask&>(*Create("WaitTask", params)).GetWait(), 2.0f);
}

// A wait finishes in the update that uses up its time, e.g. 0.1 s needs 3 steps of 1/30 s and 0 s
// needs 1. For the same time, 1 s, the timeout task takes 31 updates against the plain wait's 30.
TEST(WaitTaskTest, WaitsFinishAfterTheUpdateThatUsesTheTimeUp)
{
    struct Case
    {
        const char* type;
        const char* key;
        float seconds;
        int updates;
    };
    const Case cases[] = {
        {"WaitTask", "wait", 1.0f, 30},
        {"WaitTask", "wait", 0.1f, 3},
        {"WaitTask", "wait", 0.0f, 1},
        {"WaitInputTimeoutTask", "timeout", 1.0f, 31},
        {"WaitInputTimeoutTask", "timeout", 0.0f, 1},
        // 60 steps of 1/30 in single precision leave a little of 2 s; a random wait of 2..2 runs as a wait of 2.
        {"WaitTask", "wait", 2.0f, 61},
        {"RandomWaitTask", "minwait", 2.0f, 61},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.seconds));
        CParams params;
        params.SetFloat(c.key, c.seconds);
        // Setting maxwait to the same time makes the random wait's range a single value.
        params.SetFloat("maxwait", c.seconds);
        std::unique_ptr<CGameTask> task = Create(c.type, params);
        EXPECT_EQ(UpdatesToFinish(*task), c.updates);
        // Exits before the second entry, as a manager would between runs.
        task->OnExit();
        // Entering again starts the time anew.
        EXPECT_EQ(UpdatesToFinish(*task), c.updates);
        task->OnExit();
    }
}

// Draws stay between the two bounds whichever is larger. After the same seed, the remaining time
// equals 0.5 + 0.5 * Random::Fraction(), which ties the task to the engine generator.
TEST(WaitTaskTest, RandomWaitDrawsFromTheEngineGeneratorWithinItsRange)
{
    CRandomWaitTask task;
    struct Range
    {
        float minWait;
        float maxWait;
    };
    for (const Range& range : {Range{0.5f, 1.0f}, Range{3.0f, 1.0f}})
    {
        task.SetRange(range.minWait, range.maxWait);
        const float low = std::min(range.minWait, range.maxWait);
        const float high = std::max(range.minWait, range.maxWait);
        // Reseeding for each range makes the draws repeatable.
        Random::Seed(7);
        for (int draw = 0; draw < 200; ++draw)
        {
            task.OnEntry();
            ASSERT_GE(task.GetRemaining(), low);
            ASSERT_LE(task.GetRemaining(), high);
        }
    }
    // Computes the expected draw from seed 99, then reseeds so the task's OnEntry draws the same
    // fraction.
    Random::Seed(99);
    const float expected = 0.5f + 0.5f * Random::Fraction();
    task.SetRange(0.5f, 1.0f);
    Random::Seed(99);
    task.OnEntry();
    EXPECT_EQ(task.GetRemaining(), expected);
}

class WaitInputTest : public ::testing::Test
{
  protected:
    // Destroys the event manager singleton after each test, so listeners from one test cannot
    // reach the next.
    void TearDown() override
    {
        CSystemEventManager::DestroyInstance();
    }

    // Sends one event of the given type with the pressed flag in w1 and w3, and returns whether a
    // listener marked it handled.
    static bool Dispatch(int32_t type, intptr_t pressed = 1)
    {
        SystemEvent event;
        event.type = type;
        event.w1 = pressed;
        event.w3 = pressed;
        CSystemEventManager::Instance()->Dispatch(event);
        return event.IsHandled();
    }
};

// Only key and mouse button events end the wait, whether pressed or released; wheel, character and
// motion events do not. An event sent before entry is not heard, an event counts only at the next
// update, and the task never marks an event handled.
TEST_F(WaitInputTest, EndsOnAKeyOrButtonEventButNotOnOtherInput)
{
    struct Case
    {
        const char* what;
        int32_t type;
        intptr_t pressed;
        bool ends;
    };
    const Case cases[] = {
        {"key release", SystemEventType::Key, 0, true},
        {"key press", SystemEventType::Key, 1, true},
        {"button release", SystemEventType::MouseButton, 0, true},
        {"wheel", SystemEventType::MouseWheel, 1, false},
        {"character", SystemEventType::Character, 1, false},
        {"motion", SystemEventType::MouseMove, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CWaitInputTask task;
        Dispatch(c.type, c.pressed); // before entry: not heard
        task.OnEntry();
        task.Update(kDt);
        EXPECT_FALSE(task.IsFinished());
        EXPECT_FALSE(Dispatch(c.type, c.pressed)); // never marked handled
        task.Update(kDt);
        EXPECT_EQ(task.IsFinished(), c.ends);
        task.OnExit();
        // After exit the task no longer listens to the event manager.
        EXPECT_FALSE(task.IsRegistered());
        // Entering again clears what was heard.
        task.OnEntry();
        EXPECT_FALSE(task.IsFinished());
        task.OnExit();
    }
}

// A wheel event does not end the timeout task, but a key event does at the next update, long
// before the 100 s timeout.
TEST_F(WaitInputTest, TimeoutTaskEndsOnInputAtTheNextUpdate)
{
    CParams params;
    params.SetFloat("timeout", 100.0f);
    std::unique_ptr<CGameTask> task = Create("WaitInputTimeoutTask", params);
    task->OnEntry();
    task->Update(kDt);
    EXPECT_FALSE(task->IsFinished());
    Dispatch(SystemEventType::MouseWheel);
    EXPECT_FALSE(task->IsFinished());
    Dispatch(SystemEventType::Key);
    task->Update(kDt);
    EXPECT_TRUE(task->IsFinished());
    // Destroyed without OnExit, it still leaves the listener chain: a later event reaches nothing freed.
    task.reset();
    Dispatch(SystemEventType::Key);
}

} // namespace
