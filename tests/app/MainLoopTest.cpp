/*
 * Tests the frame-rate counter of CEngineApplicationPerformance and the real main loop of
 * CEngineApplication. The loop is driven by a test application whose Frame counts frames and runs
 * a callback. The callback ends the loop at a chosen frame, either through RequestQuit, whose quit
 * query ends the loop one frame later, or through Quit. A query pushed without a confirm byte, or
 * one a listener marks handled, ends nothing, and frames go on until Quit. A last test checks that
 * an application whose Init fails is not left active.
 */
#include "app/CEngineApplication.h"
#include "core/CQueueEventSource.h"
#include "core/CServicesCore.h"
#include "core/CSystemEnvironment.h"
#include "core/CSystemEventListener.h"
#include "core/CSystemEventManager.h"
#include "core/CSystemEventPump.h"
#include "core/SystemEvent.h"

#include <gtest/gtest.h>

#include <functional>

TEST(FrameRateTest, RateOncePerSecondWindow)
{
    struct Case
    {
        const char* what;
        int frames;
        float frameTime;
        float expected;
    };
    // Each case closes windows of 1000 ms. The rate is frames per elapsed second: 59 frames of
    // 1000/59 ms give 59, and one 1500 ms frame gives 1/1.5, about 0.67.
    const Case cases[] = {
        {"59 frames in a second", 59, 1000.0f / 59.0f, 59.0f},
        {"one long frame", 1, 1500.0f, 1.0f / 1.5f},
        {"no frame at all", 0, 1000.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CEngineApplicationPerformance performance;
        for (int i = 0; i < c.frames; ++i)
        {
            performance.OnFrameEnd(nullptr);
            performance.AddFrameTime(c.frameTime);
        }
        if (c.frames == 0)
            performance.AddFrameTime(c.frameTime);
        EXPECT_NEAR(performance.GetFramesPerSecond(), c.expected, 0.05f);
        // The frame count reads 0 once a window has closed and its rate has been taken.
        EXPECT_EQ(performance.GetFrameCount(), 0);
    }
}

TEST(FrameRateTest, RemainderCarriesIntoNextWindow)
{
    CEngineApplicationPerformance performance;
    performance.OnFrameEnd(nullptr);
    performance.AddFrameTime(1400.0f);
    EXPECT_FLOAT_EQ(performance.GetFrameTime(), 1400.0f);
    performance.OnFrameEnd(nullptr);
    performance.AddFrameTime(600.0f); // 400 carried + 600 closes the next window
    EXPECT_NEAR(performance.GetFramesPerSecond(), 1.0f, 1e-4f);
}

namespace
{
// An application whose frames run a callback; the loop itself is the real one.
class LoopApplication : public CEngineApplication
{
  public:
    LoopApplication() : CEngineApplication(kSystemUnknown)
    {
        // The constructor sets up what Run and MainLoop use: a services core, an event pump and
        // the active flag.
        m_servicesCore = std::make_unique<CSTServicesCore>();
        m_servicesCore->Init();
        m_eventPump = std::make_unique<CSystemEventPump>();
        SetActive(true);
    }
    void Frame() override
    {
        ++frames;
        if (onFrame)
            onFrame(frames);
    }
    void RunLoop()
    {
        Run();
        MainLoop();
    }
    int frames = 0;
    std::function<void(int)> onFrame;
};

// Stops every quit query before the loop's own query listener sees it.
class QueryBlocker : public CSystemEventListener
{
  public:
    QueryBlocker() : CSystemEventListener(0)
    {
    }
    void OnSystemEvent(SystemEvent& event) override
    {
        // Marking the query handled keeps it from later listeners, so the loop never acts on it
        // and runs until Quit at frame 6.
        if (event.type == SystemEventType::QuitQuery)
        {
            ++stopped;
            event.SetHandled();
        }
    }
    int stopped = 0;
};

class MainLoopTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        CSystemEnvironment::Instance();
    }
    void TearDown() override
    {
        m_application.Shutdown();
        CSystemEnvironment::DestroyInstance();
    }
    LoopApplication m_application;
};
} // namespace

TEST_F(MainLoopTest, ConfirmedQuitQueryEndsTheLoopAfterOneMoreFrame)
{
    m_application.onFrame = [](int frame) {
        if (frame == 3)
            RequestQuit(0);
    };
    m_application.RunLoop();
    EXPECT_EQ(m_application.frames, 4);
}

TEST_F(MainLoopTest, StoppedQueryDoesNotQuit)
{
    QueryBlocker blocker;
    m_application.onFrame = [this](int frame) {
        if (frame == 1)
            RequestQuit(0);
        if (frame == 6)
            m_application.Quit();
    };
    m_application.RunLoop();
    EXPECT_EQ(blocker.stopped, 1);
    EXPECT_EQ(m_application.frames, 6);
}

TEST_F(MainLoopTest, UnconfirmedQueryIsForgotten)
{
    m_application.onFrame = [this](int frame) {
        if (frame == 1)
        {
            SystemEvent query = MakeQuitEvent(SystemEventType::QuitQuery, 0, 0);
            query.w1 = 0; // no confirm byte
            // Without the confirm byte the query ends nothing, and the loop runs until Quit at
            // frame 5.
            CCommonQueueEventSource::Instance()->Push(query);
        }
        if (frame == 5)
            m_application.Quit();
    };
    m_application.RunLoop();
    EXPECT_EQ(m_application.frames, 5);
}

TEST(ActiveApplicationTest, FailedInitLeavesNoApplication)
{
    class FailingApplication : public CEngineApplication
    {
      public:
        FailingApplication() : CEngineApplication(kSystemUnknown)
        {
        }
        bool Init() override
        {
            return false;
        }
        void Frame() override
        {
        }
    };
    // When Init fails, SetActiveApplication returns false and leaves neither an active application
    // nor a services core.
    EXPECT_FALSE(SetActiveApplication(new FailingApplication()));
    EXPECT_EQ(GetActiveApplication(), nullptr);
    EXPECT_EQ(GetServicesCore(), nullptr);
}
