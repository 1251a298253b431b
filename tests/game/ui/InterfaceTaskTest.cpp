// The interface tasks: the transform task's timing, clamps and resumption, the task queue's lock and states, and
// the factories' refusals.
#include "UiFixture.h"

#include "game/interface/uiInterfaceQueueTaskManager.h"
#include "game/interface/uiInterfaceTransformTask.h"

#include <cmath>

using namespace UiTest;

namespace
{

class InterfaceTaskTest : public UiTest::UiTest
{
  protected:
    // Builds a move along x alone, with y held at 0, so the positions checked below are Vector2(x,
    // 0).
    static uiInterfaceTransformTaskParams Move(float x0, float x1, float duration)
    {
        uiInterfaceTransformTaskParams params;
        params.start = EX::Transform(x0, 0.0f);
        params.end = EX::Transform(x1, 0.0f);
        params.duration = duration;
        return params;
    }
};

// The factories return null for a panel without a task callback and for a null panel. The
// durations show a clamp: 0 and -3 become 0.05, 20 becomes 10, and 0.5 is kept.
TEST_F(InterfaceTaskTest, FactoriesRefuseAPanelWithoutCallbackAndCopyTheParameters)
{
    TestPanel plain(nullptr, false);
    EXPECT_EQ(CreateInterfaceQueueTaskManager(&plain, uiInterfaceTaskParams()), nullptr);
    EXPECT_EQ(CreateInterfaceTransformTask(&plain, uiInterfaceTransformTaskParams()), nullptr);
    EXPECT_EQ(CreateInterfaceTransformTask(nullptr, uiInterfaceTransformTaskParams()), nullptr);

    TestPanel panel;
    const struct
    {
        float asked, stored;
    } durations[] = {{0.0f, 0.05f}, {20.0f, 10.0f}, {0.5f, 0.5f}, {-3.0f, 0.05f}};
    for (const auto& [asked, stored] : durations)
    {
        SCOPED_TRACE(asked);
        std::unique_ptr<uiInterfaceTransformTask> task(CreateInterfaceTransformTask(&panel, Move(0, 10, asked)));
        ASSERT_NE(task, nullptr);
        EXPECT_FLOAT_EQ(task->GetDuration(), stored);
        // A task created for a panel shares the panel's task callback.
        EXPECT_EQ(task->GetTaskCallback(), panel.GetTaskCallback());
        EXPECT_EQ(task->GetType(), Name("InterfaceTransformTask"));
    }
    std::unique_ptr<uiInterfaceQueueTaskManager> queue(CreateInterfaceQueueTaskManager(&panel, {}));
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->GetType(), Name("AdvancedQueueTaskManager"));
}

// The widget starts at (40, 40), off a path of no length. OnEntry therefore starts the clock at 0,
// and the last update puts it at the end point (7, 0), y included.
TEST_F(InterfaceTaskTest, AMoveWithoutDistanceRunsItsWholeDurationFromTheStart)
{
    TestPanel panel;
    panel.GetRootWidget()->SetPosition(40, 40);
    std::unique_ptr<uiInterfaceTransformTask> task(CreateInterfaceTransformTask(&panel, Move(7, 7, 0.5f)));
    task->OnEntry();
    EXPECT_EQ(task->GetElapsed(), 0.0f);
    int updates = 0;
    while (!task->IsFinished())
    {
        task->Update(0.125f);
        ++updates;
    }
    EXPECT_EQ(updates, 5) << "0, 0.125, .. 0.5 then past the duration";
    EXPECT_EQ(panel.GetRootWidget()->GetPosition(), Vector2<float>(7, 0));
}

TEST_F(InterfaceTaskTest, AMoveReversedHalfWayGoesOnFromWhereTheWidgetStands)
{
    TestPanel panel;
    xguiWidget* widget = panel.GetRootWidget();
    std::unique_ptr<uiInterfaceTransformTask> out(CreateInterfaceTransformTask(&panel, Move(0, 100, 1.0f)));
    out->OnEntry();
    for (int i = 0; i < 5; ++i)
        out->Update(0.125f); // the last update placed it at t = 0.5
    EXPECT_EQ(widget->GetPosition(), Vector2<float>(50, 0));
    out->OnExit();

    // OnEntry derives the elapsed time from where the widget stands: x = 50 on the path from 100
    // to 0 is halfway, so 0.5 of 1 s. The first update places it at t = 0.5 (x = 50), and the next
    // at t = 0.625, giving 100 - 62.5 = 37.5.
    std::unique_ptr<uiInterfaceTransformTask> back(CreateInterfaceTransformTask(&panel, Move(100, 0, 1.0f)));
    back->OnEntry();
    EXPECT_FLOAT_EQ(back->GetElapsed(), 0.5f);
    back->Update(0.125f);
    EXPECT_EQ(widget->GetPosition(), Vector2<float>(50, 0)) << "no jump back to the start";
    back->Update(0.125f);
    EXPECT_FLOAT_EQ(widget->GetPosition().x, 37.5f);

    // Beyond the end the task counts as done at once.
    widget->SetPosition(300, 0);
    std::unique_ptr<uiInterfaceTransformTask> past(CreateInterfaceTransformTask(&panel, Move(0, 100, 1.0f)));
    // At x = 300, past the end of the path from 0 to 100, the elapsed time is clamped to the full
    // 1 s. One update then sets the end position and finishes the task.
    past->OnEntry();
    EXPECT_FLOAT_EQ(past->GetElapsed(), 1.0f);
    past->Update(0.125f);
    EXPECT_EQ(widget->GetPosition(), Vector2<float>(100, 0));
    EXPECT_TRUE(past->IsFinished());
}

// The queue runs under the game task manager, so it advances only through Tick. The panel was
// never attached, which is why the first hooks leave Detached; the lock and the exit state are
// applied only when the 0.1 s child move has finished.
TEST_F(InterfaceTaskTest, AQueueLocksThePanelAndSetsItsStatesAroundItsChildren)
{
    TestPanel panel(&hooks);
    uiInterfaceTaskParams params;
    params.lockInterface = true;
    params.entryState = static_cast<int32_t>(uiInterfaceState::Deactivating);
    params.exitState = static_cast<int32_t>(uiInterfaceState::Inactive);
    uiInterfaceQueueTaskManager* queue = CreateInterfaceQueueTaskManager(&panel, params);
    queue->AddTask(CreateInterfaceTransformTask(&panel, Move(0, 30, 0.1f)));
    ASSERT_TRUE(CGameTaskManager::Instance()->AddTask(queue));

    Tick(0.05f);
    EXPECT_TRUE(panel.IsLocked());
    EXPECT_EQ(panel.GetState(), uiInterfaceState::Deactivating);
    EXPECT_EQ(hooks, (Log{"leave detached", "enter deactivating"}));
    // The 10-tick bound (0.5 s) keeps the loop from spinning on a queue that never unlocks; the
    // 0.1 s move needs only a few ticks.
    for (int tick = 0; tick < 10 && panel.IsLocked(); ++tick)
        Tick(0.05f);
    EXPECT_FALSE(panel.IsLocked());
    EXPECT_EQ(panel.GetState(), uiInterfaceState::Inactive);
    EXPECT_EQ(panel.GetRootWidget()->GetPosition(), Vector2<float>(30, 0));
    EXPECT_EQ(hooks.back(), "enter inactive");
}

} // namespace
