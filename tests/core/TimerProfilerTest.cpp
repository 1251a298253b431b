/*
 * Runs the timer, profiler and perf-counter tests against a fake clock that moves only when told
 * to, so every duration, average and report line below is exact. The profiler fixture destroys the
 * Profiler::Manager and CPerfSystem singletons before and after each test and points the fresh
 * ones at its own FakeTimer. Sample opens a ProfileScope, advances the clock and closes the scope
 * on return, so each recorded sample spans exactly the ticks it was given. Report output is read
 * back from LogCapture by log category.
 */
#include "core/CPerfSystem.h"
#include "core/CSystemEnvironment.h"
#include "core/Profiler.h"
#include "tests/support/FakeTimer.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using TestSupport::FakeTimer;
using TestSupport::LogCapture;

namespace
{

TEST(SystemTimer, EnvironmentRunsOnSDLTicks)
{
    // Destroying first makes Instance build a fresh environment with its default timer, not one a
    // test before left behind.
    CSystemEnvironment::DestroyInstance();
    CSystemTimer* timer = CSystemEnvironment::Instance()->GetTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_FLOAT_EQ(timer->GetResolution(), 0.001f);
    uint32_t previous = timer->GetTicks();
    for (int i = 0; i < 3; ++i)
    {
        timer->Sleep(2);
        const uint32_t now = timer->GetTicks();
        // Sleep(2) must advance the real tick count by at least 2; a real clock may overshoot, so
        // the check is GE rather than EQ.
        EXPECT_GE(now, previous + 2);
        previous = now;
    }

    // The environment takes ownership of the new timer; a fresh FakeTimer reads 0.
    CSystemEnvironment::Instance()->SetTimer(std::make_unique<FakeTimer>());
    EXPECT_EQ(CSystemEnvironment::Instance()->GetTimer()->GetTicks(), 0u);
    // Destroyed again so later tests do not inherit the fake timer.
    CSystemEnvironment::DestroyInstance();
}

TEST(SystemTimer, DummyReadsZeroAndNeverBlocks)
{
    CDummySystemTimer dummy;
    // A dummy Sleep returns at once; a real 100 s sleep would stall the run.
    dummy.Sleep(100000);
    EXPECT_EQ(dummy.GetTicks(), 0u);
    EXPECT_EQ(dummy.GetMilliseconds(), 0.0f);
    EXPECT_EQ(dummy.GetSeconds(), 0.0f);
    EXPECT_EQ(dummy.GetResolution(), 0.0f);

    FakeTimer fake;
    // 1500 ticks read as 1500 ms and 1.5 s.
    fake.Set(1500);
    EXPECT_FLOAT_EQ(fake.GetSeconds(), 1.5f);
    EXPECT_FLOAT_EQ(fake.GetMilliseconds(), 1500.0f);
}

class ProfilerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Profiler::Manager::DestroyInstance();
        CPerfSystem::DestroyInstance();
        // Both singletons are recreated by Instance after the destroys above, so each needs the
        // fake timer set again.
        Profiler::Manager::Instance()->SetTimer(&m_timer);
        CPerfSystem::Instance()->SetTimer(&m_timer);
    }
    void TearDown() override
    {
        Profiler::Manager::DestroyInstance();
        CPerfSystem::DestroyInstance();
    }

    void Sample(const char* name, uint32_t duration)
    {
        Profiler::ProfileScope scope(name);
        m_timer.Advance(duration);
    }

    FakeTimer m_timer;
    LogCapture m_log;
};

TEST_F(ProfilerTest, ReportsCountBestWorstAverageAndVariance)
{
    Sample("Present", 2);
    Sample("Present", 4);
    Sample("Present", 6);
    Profiler::Manager::Instance()->Report();
    // Samples 2, 4 and 6 ms: mean 4, squared deviations 4 + 0 + 4 = 8, and 8 / 3 = 2.667, so the
    // report divides by the count, not count minus one.
    const std::vector<std::string> expected = {
        "'Present' sampled 3 time(s)",
        "\tbest = 2.0 ms, worst = 6.0 ms, average = 4.0 ms",
        "\tvariance = 2.667, nested routines took 0.0 ms (0.0%)",
    };
    EXPECT_EQ(m_log.Texts("profiler"), expected);
    EXPECT_EQ(m_log.Entries().front().level, 1);
}

TEST_F(ProfilerTest, NestedSamplesCountTowardsTheirParent)
{
    {
        Profiler::ProfileScope outer("ProfiledOuter");
        m_timer.Advance(2);
        Sample("ProfiledInner", 3);
        // Once the inner scope has closed, the outer one is current again at depth 1.
        EXPECT_EQ(Profiler::Manager::Instance()->GetCurrent(), outer.slot);
        EXPECT_EQ(Profiler::Manager::Instance()->GetDepth(), 1);
        m_timer.Advance(5);
    }
    EXPECT_EQ(Profiler::Manager::Instance()->GetCurrent(), -1);
    EXPECT_EQ(Profiler::Manager::Instance()->GetDepth(), 0);
    Profiler::Manager::Instance()->Report();
    // The outer scope spans 2 + 3 + 5 = 10 ms; the inner 3 ms are its nested time, 3 / 10 = 30%.
    const std::vector<std::string> expected = {
        "'ProfiledOuter' sampled 1 time(s)",
        "\tbest = 10.0 ms, worst = 10.0 ms, average = 10.0 ms",
        "\tvariance = 0.000, nested routines took 3.0 ms (30.0%)",
        "'ProfiledInner' sampled 1 time(s)",
        "\tbest = 3.0 ms, worst = 3.0 ms, average = 3.0 ms",
        "\tvariance = 0.000, nested routines took 0.0 ms (0.0%)",
    };
    EXPECT_EQ(m_log.Texts("profiler"), expected);
}

TEST_F(ProfilerTest, DurationsStayExactLateInARunAndAcrossTheWrap)
{
    // Float milliseconds cannot tell 20,000,000 from 20,000,001; tick differences can.
    for (uint32_t start : {20000001u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(start);
        // A fresh manager per start value keeps "late" in slot 0 with a count of 1.
        Profiler::Manager::DestroyInstance();
        Profiler::Manager::Instance()->SetTimer(&m_timer);
        m_timer.Set(start);
        Sample("late", 1);
        const Profiler::Manager::Sample& sample = Profiler::Manager::Instance()->GetSample(0);
        EXPECT_EQ(sample.count, 1u);
        // From 0xFFFFFFFF one tick wraps to 0, and the unsigned difference 0 - 0xFFFFFFFF is still
        // 1.
        EXPECT_EQ(sample.total, 1.0);
    }
}

TEST_F(ProfilerTest, SixtyFifthNameLeavesEverythingAlone)
{
    // Every slot is taken before the outer scope reuses "name0".
    for (int i = 0; i < Profiler::Manager::kSlotCount; ++i)
        Sample(("name" + std::to_string(i)).c_str(), 1);
    Profiler::ProfileScope outer("name0");
    {
        // With no free slot the scope gets -1 and leaves the current slot and depth as they were.
        Profiler::ProfileScope extra("one too many");
        EXPECT_EQ(extra.slot, -1);
        EXPECT_EQ(Profiler::Manager::Instance()->GetCurrent(), outer.slot);
        EXPECT_EQ(Profiler::Manager::Instance()->GetDepth(), 1);
        m_timer.Advance(4);
    }
    EXPECT_EQ(Profiler::Manager::Instance()->GetCurrent(), outer.slot);
    EXPECT_EQ(Profiler::Manager::Instance()->GetDepth(), 1);
    // The 4 ms spent under the refused scope is not added to name0's nested time.
    EXPECT_EQ(Profiler::Manager::Instance()->GetSample(0).children, 0.0);
}

TEST_F(ProfilerTest, CounterReportLines)
{
    CPerfSystem* perf = CPerfSystem::Instance();
    m_timer.Set(100);
    perf->Start(CPerfSystem::VideoService);
    m_timer.Advance(5);
    // Start at 100, stop at 105: one sample of 5 ms.
    perf->Stop(CPerfSystem::VideoService);
    {
        CPerfScope scope(CPerfSystem::VideoService);
        m_timer.Advance(10);
    }
    perf->Start(42); // ignored
    // Both out-of-range indices are ignored and leave every counter unchanged.
    perf->Stop(-1);
    perf->Report();
    // The counter opened by hand (5 ms) and the CPerfScope (10 ms) give 2 samples, 15 ms in total,
    // 15 / 2 = 7.5 ms on average; unused counters report zeros.
    const std::vector<std::string> expected = {
        "counter #00 (DeactivateLocation): samples = 0, total = 0.000 ms, average = 0.000 ms",
        "counter #01 (ActivateLocation): samples = 0, total = 0.000 ms, average = 0.000 ms",
        "counter #02 (LoadScene): samples = 0, total = 0.000 ms, average = 0.000 ms",
        "counter #03 (VideoService): samples = 2, total = 15.000 ms, average = 7.500 ms",
        "counter #04 (DispatchEvent.Collect): samples = 0, total = 0.000 ms, average = 0.000 ms",
        "counter #05 (Video.UpdateTexture): samples = 0, total = 0.000 ms, average = 0.000 ms",
        "counter #06 (Video.UploadTexture): samples = 0, total = 0.000 ms, average = 0.000 ms",
        "counter #09 (ResourceLoader): samples = 0, total = 0.000 ms, average = 0.000 ms",
    };
    EXPECT_EQ(m_log.Texts("profiler.counter"), expected);

    // Reset clears both the sample count and the total.
    perf->Reset();
    EXPECT_EQ(perf->Get(CPerfSystem::VideoService).samples, 0u);
    EXPECT_EQ(perf->Get(CPerfSystem::VideoService).total, 0.0);
}

} // namespace
