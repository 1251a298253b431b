#include "core/CAdaptiveTickService.h"
#include "core/CRenderService.h"
#include "core/CTickService.h"
#include "tests/support/FakeTimer.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using TestSupport::FakeTimer;
using TestSupport::LogCapture;

namespace
{

// A fixed-period service whose tick records the time and may take time itself.
class Ticker : public CTickService
{
  public:
    explicit Ticker(FakeTimer* timer) : CTickService(Name("TestTicker"), timer), m_timer(timer)
    {
    }
    void OnTick() override
    {
        ticks.push_back(m_timer->GetTicks());
        m_timer->Advance(cost);
    }

    std::vector<uint32_t> ticks;
    uint32_t cost = 0;

  private:
    FakeTimer* m_timer;
};

TEST(TickService, KeepsItsPhaseWhenUpdatedEvery10ms)
{
    FakeTimer timer;
    Ticker ticker(&timer);
    EXPECT_FLOAT_EQ(ticker.GetPeriod(), 0.033333335f);
    for (int t = 0; t <= 1000; t += 10)
    {
        timer.Set(t);
        ticker.Update();
    }
    // The float period is a hair above 1/30 s (33.333336 ms), so the tick due at 100.00001 ms waits for
    // the update at 110.
    ASSERT_GE(ticker.ticks.size(), 5u);
    EXPECT_EQ(std::vector<uint32_t>(ticker.ticks.begin(), ticker.ticks.begin() + 5),
              (std::vector<uint32_t>{0, 40, 70, 110, 140}));
    EXPECT_EQ(ticker.ticks.size(), 30u);
}

TEST(TickService, CostlyTicksDoNotShortenThePeriod)
{
    // A tick that takes 10 ms of a 33 ms period, updated every millisecond: still 30 ticks per second.
    FakeTimer timer;
    Ticker ticker(&timer);
    ticker.cost = 10;
    while (timer.GetTicks() < 1000)
    {
        ticker.Update();
        timer.Advance(1);
    }
    EXPECT_EQ(ticker.ticks.size(), 30u);
    for (size_t i = 1; i < ticker.ticks.size(); ++i)
    {
        const uint32_t gap = ticker.ticks[i] - ticker.ticks[i - 1];
        EXPECT_TRUE(gap == 33 || gap == 34) << gap;
    }
}

TEST(TickService, SkipsWholeMissedPeriodsAndReportsLag)
{
    LogCapture capture;
    FakeTimer timer;
    Ticker ticker(&timer);
    ticker.Update(); // ticks at once, next one due at 33.333
    timer.Set(117);  // 3.5 periods after the first tick
    ticker.Update();
    ASSERT_EQ(ticker.ticks.size(), 2u);
    // Two whole periods are dropped; the next tick stays on the 33.333 ms grid.
    EXPECT_NEAR(ticker.GetTimeLeft(), 133.333f - 117.0f, 0.01f);
    timer.Set(133);
    ticker.Update();
    EXPECT_EQ(ticker.ticks.size(), 2u);
    timer.Set(134);
    ticker.Update();
    EXPECT_EQ(ticker.ticks.size(), 3u);
    EXPECT_TRUE(capture.Texts("service").empty());

    ticker.cost = 50;
    timer.Set(167);
    ticker.Update();
    EXPECT_EQ(capture.Texts("service"), (std::vector<std::string>{"TestTicker: lag (50.000 ms over 33.333 ms)"}));
}

TEST(TickService, EnablingTicksAtTheNextUpdate)
{
    FakeTimer timer;
    Ticker ticker(&timer);
    ticker.Update();
    timer.Set(10);
    ticker.OnDisable();
    ticker.OnEnable();
    ticker.Update();
    EXPECT_EQ(ticker.ticks, (std::vector<uint32_t>{0, 10}));
}

// The game's render service with a render step that takes a set time.
struct RenderFixture
{
    RenderFixture()
        : service(
              [this] {
                  timer.Advance(costOf ? costOf(renders) : cost);
                  ++renders;
              },
              &timer)
    {
    }

    /// Updates every `step` ms until `until`.
    void RunUntil(uint32_t until, uint32_t step = 1)
    {
        while (timer.GetTicks() < until)
        {
            service.Update();
            timer.Advance(step);
        }
    }

    FakeTimer timer;
    int renders = 0;
    uint32_t cost = 0;
    std::function<uint32_t(int)> costOf; // by render number, when set
    CRenderService service;
};

std::vector<std::string> FpsChanges(const LogCapture& capture)
{
    std::vector<std::string> lines;
    for (const std::string& text : capture.Texts("service.adaptive"))
        if (text.find("FPS changed") != std::string::npos)
            lines.push_back(text);
    return lines;
}

TEST(AdaptiveTickService, BoundsAndStartingRate)
{
    FakeTimer timer;
    CRenderService service(nullptr, &timer);
    EXPECT_EQ(service.GetName(), Name("GameRenderService"));
    EXPECT_FLOAT_EQ(service.GetPeriod(), 0.030303031f);
    EXPECT_FLOAT_EQ(service.GetLowerBound(), 0.016666668f);
    EXPECT_FLOAT_EQ(service.GetUpperBound(), 0.033333335f);
    EXPECT_FLOAT_EQ(service.GetAdaptationInterval(), 5000.0f);
    service.SetPeriod(0.0001f); // never finer than the clock
    EXPECT_FLOAT_EQ(service.GetPeriod(), 0.001f);
}

TEST(AdaptiveTickService, CheapFramesSpeedUpToTheLowerBoundAndStay)
{
    LogCapture capture;
    RenderFixture f;
    f.RunUntil(1);
    // The first update ticks and adapts at once: a cheap frame shrinks the period to 1/60 s.
    EXPECT_EQ(f.renders, 1);
    EXPECT_FLOAT_EQ(f.service.GetPeriod(), 0.016666668f);
    EXPECT_EQ(FpsChanges(capture), (std::vector<std::string>{"GameRenderService: FPS changed (33.00 -> 60.00)"}));

    f.RunUntil(10001);
    EXPECT_FLOAT_EQ(f.service.GetPeriod(), 0.016666668f);
    EXPECT_EQ(FpsChanges(capture).size(), 1u); // landing on the same period logs nothing
    EXPECT_NEAR(f.renders, 10000 / 17 + 1, 2);
}

TEST(AdaptiveTickService, LaggingFramesSlowDownButNotPastTheUpperBound)
{
    LogCapture capture;
    RenderFixture f;
    f.RunUntil(1); // a cheap first frame: 60 per second
    // Then every fifth frame takes 200 ms: the lag rate is far above 0.01.
    f.costOf = [](int n) { return n % 5 == 0 ? 200u : 0u; };
    f.RunUntil(5300);
    EXPECT_FLOAT_EQ(f.service.GetPeriod(), 0.033333335f);
    EXPECT_EQ(FpsChanges(capture), (std::vector<std::string>{"GameRenderService: FPS changed (33.00 -> 60.00)",
                                                             "GameRenderService: FPS changed (60.00 -> 30.00)"}));
    const std::vector<std::string> lines = capture.Texts("service.adaptive");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GameRenderService: lag (200.000 ms over 16.667 ms)"), lines.end());
}

TEST(AdaptiveTickService, ASingleLagInAnIntervalKeepsTheEstimate)
{
    // One lagging tick in 5 s is a rate of 0.006 per period: below the threshold, so no 1.25 growth.
    RenderFixture f;
    f.cost = 31;
    f.RunUntil(1);
    const float estimate = 0.25f * 0.031f * 3 + 0.25f * 0.030303031f;
    EXPECT_FLOAT_EQ(f.service.GetPeriod(), std::max(estimate, 0.031f));
}

TEST(AdaptiveTickService, SlowestTickSetsTheFloor)
{
    // Ticks of 40 ms cannot run faster than every 40 ms, whatever the upper bound says.
    RenderFixture f;
    f.cost = 40;
    f.RunUntil(1);
    EXPECT_FLOAT_EQ(f.service.GetPeriod(), 0.04f);
}

TEST(AdaptiveTickService, ResetStatisticsStartsAFreshInterval)
{
    RenderFixture f;
    f.cost = 40;
    f.RunUntil(1);
    ASSERT_FLOAT_EQ(f.service.GetPeriod(), 0.04f);
    f.cost = 0;
    f.service.ResetStatistics(); // forgets the 40 ms tick; next adaptation 5 s from now
    f.RunUntil(5040);
    EXPECT_FLOAT_EQ(f.service.GetPeriod(), 0.04f);
    f.RunUntil(5100);
    EXPECT_FLOAT_EQ(f.service.GetPeriod(), 0.016666668f);
}

TEST(AdaptiveTickService, RestartTimingWaitsOnePeriodAndForgetsTheLongPause)
{
    LogCapture capture;
    RenderFixture f;
    f.RunUntil(1); // first frame: 60 per second
    ASSERT_FLOAT_EQ(f.service.GetPeriod(), 0.016666668f);
    // A long pause (libraries loading) inside one tick would read as lag...
    f.cost = 3000;
    f.RunUntil(20);
    f.cost = 0;
    const int before = f.renders;
    f.service.RestartTiming();
    // ...but after a restart the next tick comes one whole period (16.67 ms) from now, not at once.
    const uint32_t restart = f.timer.GetTicks();
    f.RunUntil(restart + 17);
    EXPECT_EQ(f.renders, before);
    f.RunUntil(restart + 18);
    EXPECT_EQ(f.renders, before + 1);
    // The 3 s frame is forgotten: the next adaptation, 5 s after the restart, keeps 60 per second.
    f.RunUntil(restart + 5100);
    EXPECT_FLOAT_EQ(f.service.GetPeriod(), 0.016666668f);
    EXPECT_EQ(FpsChanges(capture).size(), 1u);
}

} // namespace
