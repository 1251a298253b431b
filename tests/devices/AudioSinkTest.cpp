/*
 * Drives an audio sink on the SDL mixer device against a fake mixer, with the sound service ticked
 * by a fake timer. Each test queues audio blocks on the fixture's sink and advances one service
 * period per Tick. It then inspects the sink's handle and queue and the fake channel that handle
 * maps to. Teardown releases the sink before clearing the active device and the mixer API, then
 * checks that no mixer chunk outlived the test.
 */
#include "FakeMixer.h"

#include "devices/CSDLMixerDevice.h"
#include "devices/CSoundService.h"
#include "tests/support/FakeTimer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class AudioSinkTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The fake mixer goes in before the device is created, so the device is built against it.
        FakeMixer::Install();
        m_device = new CSDLMixerDevice();
        ASSERT_TRUE(CSoundDevice::SetActiveDevice(m_device));
        m_sink = m_device->CreateAudioSink();
        ASSERT_TRUE(m_sink);
    }
    void TearDown() override
    {
        m_sink.reset();
        CSoundDevice::SetActiveDevice(nullptr);
        ClearSDLMixerApi();
        EXPECT_EQ(FakeMixer::Get().liveChunks, 0);
    }

    // Every block plays bytes from the fixture's single 64-byte sample buffer.
    AudioBlockPtr Block(uint32_t size, bool ready)
    {
        AudioBlockPtr block(new AudioBlock());
        block->formatTag = 1;
        block->samples = m_samples.data();
        block->size = size;
        block->ready = ready;
        return block;
    }
    // The channel the sink's block plays on.
    FakeMixer::Channel& Playing()
    {
        return FakeMixer::Get().channels[m_device->ChannelOf(m_sink->GetHandle())];
    }
    // The sound service's tick.
    void Tick()
    {
        // 20 ms is the service period checked below, so each Tick is exactly one update.
        m_timer.Advance(20);
        m_service.Update();
    }

    // Declared first, the environment override is in place before the service is built and is
    // undone only after every other member is gone.
    TestSupport::ScopedEnv m_driver{"SDL_AUDIODRIVER", "dummy"};
    TestSupport::FakeTimer m_timer;
    CSoundService m_service{&m_timer};
    std::vector<uint8_t> m_samples = std::vector<uint8_t>(64, 7);
    CSDLMixerDevice* m_device = nullptr;
    AudioSinkPtr m_sink;
};

TEST_F(AudioSinkTest, ServiceTicksFiftyTimesASecond)
{
    EXPECT_FLOAT_EQ(m_service.GetPeriod(), 0.02f);
    EXPECT_EQ(m_service.GetName(), Name("EngineSoundService"));
    EXPECT_EQ(CSoundAudioSinkManager::Instance()->Sinks().size(), 1u);
}

TEST_F(AudioSinkTest, BlocksPlayInOrderOnceReady)
{
    // The first block is not ready, and the ready second one must wait behind it rather than jump
    // ahead.
    const AudioBlockPtr first = Block(64, false);
    const AudioBlockPtr second = Block(32, true);
    m_sink->Queue(first);
    m_sink->Queue(second);
    Tick();
    EXPECT_EQ(m_sink->GetHandle(), -1); // not ready: nothing plays
    EXPECT_EQ(m_sink->QueuedBlocks(), 2u);

    first->ready = true;
    Tick();
    ASSERT_NE(m_sink->GetHandle(), -1);
    // The chunk plays straight from the block's samples, and only once.
    EXPECT_EQ(Playing().chunk->abuf, m_samples.data());
    EXPECT_EQ(Playing().chunk->alen, 64u);
    EXPECT_EQ(Playing().loops, 0);
    EXPECT_EQ(first->RefCount(), 2); // the test and the sink's current block

    Tick(); // still playing
    EXPECT_EQ(m_sink->QueuedBlocks(), 1u);
    // The next block starts only on the tick after its channel has finished.
    FakeMixer::FinishChannel(m_device->ChannelOf(m_sink->GetHandle()));
    Tick();
    EXPECT_EQ(m_sink->QueuedBlocks(), 0u);
    EXPECT_EQ(Playing().chunk->alen, 32u);
    EXPECT_EQ(first->RefCount(), 1);
}

TEST_F(AudioSinkTest, PausedBlockIsKeptUntilItFinishes)
{
    m_sink->Queue(Block(64, true));
    m_sink->Queue(Block(16, true));
    Tick();
    const int32_t handle = m_sink->GetHandle();
    m_device->Pause(handle);
    Tick();
    EXPECT_EQ(m_sink->GetHandle(), handle);
    EXPECT_EQ(m_sink->QueuedBlocks(), 1u);
    m_device->Resume(handle);
    FakeMixer::FinishChannel(m_device->ChannelOf(handle));
    Tick();
    EXPECT_EQ(m_sink->QueuedBlocks(), 0u);
    EXPECT_EQ(Playing().chunk->alen, 16u);
}

TEST_F(AudioSinkTest, EmptyBlockIsDroppedAndTheNextPlaysOnTheFollowingTick)
{
    m_sink->Queue(Block(0, true));
    m_sink->Queue(Block(16, true));
    Tick();
    EXPECT_EQ(m_sink->GetHandle(), -1);
    EXPECT_EQ(m_sink->QueuedBlocks(), 1u);
    Tick();
    ASSERT_NE(m_sink->GetHandle(), -1);
    EXPECT_EQ(Playing().chunk->alen, 16u);
}

TEST_F(AudioSinkTest, DestroyedSinkStopsItsChannelAndLeavesTheManager)
{
    m_sink->Queue(Block(64, true));
    Tick();
    const int channel = m_device->ChannelOf(m_sink->GetHandle());
    // Releasing the last reference destroys the sink, which must leave the manager and either stop
    // its channel or leave silence on it.
    m_sink.reset();
    EXPECT_TRUE(CSoundAudioSinkManager::Instance()->Sinks().empty());
    EXPECT_FALSE(FakeMixer::Get().channels[channel].playing &&
                 FakeMixer::Get().channels[channel].chunk != GetSilenceChunk());
}

} // namespace
