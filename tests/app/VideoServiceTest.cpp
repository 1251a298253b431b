/*
 * Runs a video service inside a fresh services core on a fake timer and checks three things: a
 * loaded clip's time follows the timer, it stands still while the service is disabled, and the
 * pause is skipped rather than caught up. SetUp resets the perf counters after adding the service,
 * so the VideoService sample count that Updates reads counts only this test's frames. TearDown
 * shuts the core down before the fixture's own teardown.
 */
#include "app/CVideoService.h"
#include "core/CPerfSystem.h"
#include "core/CServicesCore.h"
#include "media/hgexNewVideo.h"
#include "platform/video/Clip.h"
#include "tests/media/VideoFixture.h"
#include "tests/support/FakeTimer.h"

#include <memory>

namespace
{

class VideoServiceTest : public VideoFixture
{
  protected:
    void SetUp() override
    {
        VideoFixture::SetUp();
        core.reset(CServicesCoreFactory::Instance()->CreateCore());
        ASSERT_TRUE(core->Init());
        ASSERT_TRUE(core->AddService(new CVideoService(&timer)));
        CPerfSystem::Instance()->Reset();
    }
    void TearDown() override
    {
        core->Shutdown();
        core.reset();
        VideoFixture::TearDown();
    }

    // Each frame in which the service runs adds one sample here, so the value is the number of
    // service updates so far.
    uint32_t Updates() const
    {
        return CPerfSystem::Instance()->Get(CPerfSystem::VideoService).samples;
    }

    TestSupport::FakeTimer timer;
    std::unique_ptr<CServicesCore> core;
};

TEST_F(VideoServiceTest, ClipsFollowTheClockAndAPauseIsNotPlayedThrough)
{
    TestSupport::WriteFile(folder.Path() + "/intro.ogv", Clip({0x102030, 0x405060, 0x708090}));
    hgexNewVideo video;
    ASSERT_TRUE(video.Load("intro.ogv"));
    const VideoKit::Clip* clip = video.GetRecord()->clip;

    core->Frame();
    timer.Advance(40);
    core->Frame();
    EXPECT_NEAR(clip->GetTime(), 0.04, 1e-6);
    EXPECT_EQ(Updates(), 2u) << "each update within the \"VideoService\" counter";

    ASSERT_TRUE(core->DisableService(Name(CVideoService::kName)));
    // The 5000 ms pass while the service is disabled, and the next check still expects 0.04 + 0.04
    // = 0.08 s, so the disabled time is dropped from the clip's clock.
    timer.Advance(5000);
    core->Frame();
    EXPECT_NEAR(clip->GetTime(), 0.04, 1e-6) << "a disabled service advances nothing";
    EXPECT_EQ(Updates(), 2u);

    ASSERT_TRUE(core->EnableService(Name(CVideoService::kName)));
    timer.Advance(40);
    core->Frame();
    EXPECT_NEAR(clip->GetTime(), 0.08, 1e-6) << "the pause is not counted";
    EXPECT_EQ(Updates(), 3u);

    // The frame due at 0.08 s (the third) reaches the texture as the service runs.
    for (int attempt = 0; attempt < 5000 && !ShowsColour(TextureOf(video.GetRecord()), 0, 0, 0x708090); ++attempt)
    {
        // The decoded frame can reach the texture some frames after its time is due. The loop
        // therefore polls up to 5000 times, sleeping 1 ms and running a frame each time, and stops
        // once the top-left pixel shows the third colour.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        core->Frame();
    }
    EXPECT_TRUE(ShowsColour(TextureOf(video.GetRecord()), 0, 0, 0x708090));
}

} // namespace
