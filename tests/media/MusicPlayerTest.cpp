/*
 * Tests the music player singleton, which turns CreateContext, Play, Pause and Stop requests into
 * chains of MusicPlayer tasks on a queue run by the game task manager. Each test makes a request
 * and reads the queued task names through Queued. It ticks at 30 per second, or drains until the
 * queue empties, then checks the fake device's stream channel volume and call log. SetUp loads two
 * stream resources backed by good.ogg and waits until both are ready. TearDown destroys the
 * player, task manager and update manager before the sound fixture.
 */
#include "SoundFixture.h"
#include "core/CUpdateManager.h"
#include "media/CMusicPlayer.h"
#include "media/MusicPlayerTasks.h"
#include "tasks/CAdvancedTaskManager.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskCallback.h"
#include "tasks/CTaskController.h"

#include <string>
#include <vector>

using namespace MusicPlayer;

namespace
{

// Thirty ticks per second, so a fade at 1.0 per second spans about 30 ticks.
constexpr float kTick = 1.0f / 30.0f;
using Types = std::vector<std::string>;

// The music player over two ready "stream" resources, a recording sound device and the game task manager.
class MusicPlayerTest : public SoundFixture
{
  protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        LoadLibrary("music.xml", Entry("stream", "forest", Param("filename", "good.ogg"), "auto-acquire=\"1\"") +
                                     Entry("stream", "cave", Param("filename", "good.ogg"), "auto-acquire=\"1\""));
        ASSERT_TRUE(WaitReady(Resources::kStreamTypeId, {"forest", "cave"}));
        player = CMusicPlayer::Instance();
    }
    void TearDown() override
    {
        CMusicPlayer::DestroyInstance();
        CGameTaskManager::DestroyInstance();
        CUpdateManager::DestroyInstance();
        SoundFixture::TearDown();
    }

    static void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            CGameTaskManager::Instance()->Update(kTick);
    }
    /// Ticks until the queue is empty; the ticks it took, or -1 when it never empties.
    int Drain()
    {
        // The 500-tick bound is about 16.7 seconds of game time at kTick.
        for (int ticks = 0; ticks < 500; ++ticks)
        {
            if (Queued().empty())
                return ticks;
            Tick();
        }
        return -1;
    }
    /// The type names of the tasks in the player's queue, front first.
    Types Queued() const
    {
        Types types;
        for (const auto& entry : player->GetQueue()->GetEntries())
            types.push_back(std::string(entry.task->GetType().c_str()).substr(std::string("MusicPlayer/").size()));
        return types;
    }
    /// The track the play task published for the tasks behind it, or null.
    Context* Published() const
    {
        CTaskCallback* shared = player->GetQueue()->GetContext();
        // The track is read from the queue's shared callback under ContextKey; a missing callback
        // or a different object type gives null.
        return shared ? dynamic_cast<Context*>(shared->GetReferenceParam(ContextKey()).get()) : nullptr;
    }
    float StreamVolume()
    {
        FakeSoundDevice::Channel* channel = sound->Find(sound->GetStreamChannel());
        // -1 marks that no stream channel exists, which a real volume never reads as.
        return channel ? channel->volume : -1.0f;
    }
    /// Starts `name` with fades and lets it reach full volume.
    int32_t StartAndSettle(const char* name, float volume = 1.0f)
    {
        // false asks for fades rather than an immediate start; the EXPECT fails the test when the
        // queue never empties.
        const int32_t id = player->CreateContext({ResourceName(name), volume}, false);
        EXPECT_GE(Drain(), 0);
        return id;
    }

    CMusicPlayer* player = nullptr;
};

TEST_F(MusicPlayerTest, ATrackStartsSilentAndFadesInOverASecond)
{
    const int32_t id = player->CreateContext({ResourceName("forest"), 1.0f}, false);
    // Ids start at 1 here; 0 is what an unknown track returns.
    EXPECT_EQ(id, 1);
    EXPECT_EQ(Queued(), (Types{"PlayTask", "FadeTask", "ResetTask"}));
    EXPECT_FALSE(player->IsPlaying(id)) << "nothing reached the device yet";

    Tick();
    ASSERT_EQ(sound->calls.size(), 1u);
    EXPECT_EQ(sound->calls[0].substr(0, 6), "stream");
    // The stream starts at volume 0 with no loops, so the fade-in does all the rising.
    EXPECT_NE(sound->calls[0].find("volume 0.00 loops 0"), std::string::npos) << sound->calls[0];
    EXPECT_TRUE(player->IsPlaying(id));
    EXPECT_EQ(Published(), player->Find(id));

    std::vector<float> volumes;
    // The loop stops once the queue empties; 40 bounds it when it never does.
    for (int tick = 0; tick < 40 && !Queued().empty(); ++tick)
    {
        Tick();
        volumes.push_back(StreamVolume());
    }
    EXPECT_TRUE(Queued().empty());
    ASSERT_GE(volumes.size(), 30u);
    EXPECT_LE(volumes.size(), 33u) << "about one second of ticks";
    for (size_t i = 1; i < volumes.size(); ++i)
        EXPECT_GE(volumes[i], volumes[i - 1]);
    // Index 15 is the sixteenth tick of the fade, about 16/30 = 0.53, within the tolerance of 0.5.
    EXPECT_NEAR(volumes[15], 0.5f, 0.05f) << "1.0 per second";
    EXPECT_EQ(StreamVolume(), 1.0f);
    EXPECT_FALSE(player->Find(id)->skipFades);
}

TEST_F(MusicPlayerTest, TheSameTrackAgainKeepsItsIdAndQueuesNothing)
{
    const int32_t id = StartAndSettle("forest");
    sound->calls.clear();
    // The same track returns its existing id and adds no tasks.
    EXPECT_EQ(player->CreateContext({ResourceName("forest"), 1.0f}, false), id);
    EXPECT_TRUE(Queued().empty());
    player->Play(id, false);
    EXPECT_TRUE(Queued().empty()) << "a playing track is left alone";
    EXPECT_TRUE(sound->calls.empty());
}

TEST_F(MusicPlayerTest, ANewTrackEndsTheOldOneFirst)
{
    for (bool immediate : {false, true})
    {
        SCOPED_TRACE(immediate ? "immediate" : "with fades");
        const int32_t old = StartAndSettle(immediate ? "cave" : "forest");
        const int32_t oldChannel = player->Find(old)->channel;
        // A new track gets the next id and replaces the old one; without immediate, fades wrap the
        // stop, kill and play.
        const int32_t id = player->CreateContext({ResourceName(immediate ? "forest" : "cave"), 0.8f}, immediate);
        EXPECT_EQ(id, old + 1);
        EXPECT_EQ(player->Find(old), nullptr) << "only the current track is known";
        EXPECT_EQ(Queued(), immediate
                                ? (Types{"StopTask", "KillTask", "PlayTask", "ResetTask"})
                                : (Types{"FadeTask", "StopTask", "KillTask", "PlayTask", "FadeTask", "ResetTask"}));
        Tick(2);
        if (!immediate)
        {
            EXPECT_LT(StreamVolume(), 1.0f) << "the old track fades out first";
        }
        const int ticks = Drain();
        // The four immediate tasks need a tick each; with fades, two one-second fades take about
        // 60 ticks.
        EXPECT_LE(ticks, immediate ? 4 : 70);
        EXPECT_FALSE(sound->IsPlaying(oldChannel));
        EXPECT_TRUE(player->IsPlaying(id));
        EXPECT_FLOAT_EQ(StreamVolume(), 0.8f);
    }
}

TEST_F(MusicPlayerTest, PauseFadesOutAndPausesThenPlayResumesAndFadesIn)
{
    const int32_t id = StartAndSettle("forest");
    const int32_t channel = player->Find(id)->channel;
    player->Pause(id, false);
    EXPECT_EQ(Queued(), (Types{"FadeTask", "PauseTask", "ResetTask"}));
    // Fifteen ticks of a one-second fade-out leave the volume near 0.5.
    Tick(15);
    EXPECT_NEAR(StreamVolume(), 0.5f, 0.07f);
    EXPECT_FALSE(sound->IsPaused(channel));
    EXPECT_GE(Drain(), 0);
    EXPECT_TRUE(sound->IsPaused(channel));
    EXPECT_EQ(StreamVolume(), 0.0f);
    EXPECT_FALSE(player->IsPlaying(id));

    sound->calls.clear();
    player->Play(id, false);
    EXPECT_EQ(Queued(), (Types{"PlayTask", "FadeTask", "ResetTask"}));
    // Resuming fades in again from 0, which takes at least 30 ticks.
    EXPECT_GE(Drain(), 30);
    ASSERT_FALSE(sound->calls.empty());
    EXPECT_EQ(sound->calls[0].substr(0, 6), "resume") << "the paused channel resumes, nothing restarts";
    EXPECT_TRUE(player->IsPlaying(id));
    EXPECT_EQ(StreamVolume(), 1.0f);
}

TEST_F(MusicPlayerTest, AnImmediatePauseSkipsTheFadeStillQueued)
{
    const int32_t id = player->CreateContext({ResourceName("forest"), 1.0f}, false);
    Tick(); // the play task: the channel starts silent
    player->Pause(id, true);
    // An immediate pause queues a ResetTask, PauseTask and ResetTask behind the pending fade and
    // reset, and the fade is skipped rather than run.
    EXPECT_EQ(Queued(), (Types{"FadeTask", "ResetTask", "PauseTask", "ResetTask"}));
    EXPECT_LE(Drain(), 4);
    EXPECT_EQ(StreamVolume(), 0.0f) << "the skipped fade changed nothing";
    EXPECT_TRUE(sound->IsPaused(player->Find(id)->channel));
    EXPECT_FALSE(player->Find(id)->skipFades);
}

TEST_F(MusicPlayerTest, FadesStartFromTheChannelsRealVolume)
{
    // A silent track has nothing to fade: every fade finishes at its entry.
    player->CreateContext({ResourceName("forest"), 0.0f}, false);
    // Play, fade and reset each take one tick when the target volume is 0.
    EXPECT_EQ(Drain(), 3);

    const int32_t id = StartAndSettle("cave");
    sound->SetVolume(player->Find(id)->channel, 0.5f);
    auto* fade = new FadeTask();
    ASSERT_TRUE(player->GetQueue()->AddTask(fade));
    Tick();
    // The rate is read after one tick, once the fade has seen the channel at 0.5.
    EXPECT_FLOAT_EQ(fade->GetRate(), 2.0f) << "half way already: the rest of the second at double speed";
    EXPECT_GE(Drain(), 0);
    EXPECT_EQ(StreamVolume(), 1.0f);
}

TEST_F(MusicPlayerTest, UnknownTracksAndIdsDoNothing)
{
    // An unknown resource gives id 0 and queues nothing.
    EXPECT_EQ(player->CreateContext({ResourceName("no-such-track"), 1.0f}, false), 0);
    EXPECT_TRUE(Queued().empty());
    EXPECT_FALSE(player->IsPlaying(0));

    const int32_t id = StartAndSettle("forest");
    sound->calls.clear();
    // 0, a not-yet-issued id and -1 are all ignored, with no tasks and no device calls.
    for (int32_t other : {0, id + 1, -1})
    {
        player->Pause(other, true);
        player->Stop(other, true);
        EXPECT_FALSE(player->IsPlaying(other));
    }
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(sound->calls.empty());
    EXPECT_TRUE(player->IsPlaying(id));
}

TEST_F(MusicPlayerTest, ARefusedStreamResetsItsTrack)
{
    sound->refuseStreams = true;
    const int32_t id = player->CreateContext({ResourceName("forest"), 1.0f}, false);
    ASSERT_NE(id, 0);
    // Play, fade and reset each take one tick even though the device refused the stream.
    EXPECT_EQ(Drain(), 3) << "the fade and the reset find nothing to act on";
    Context* track = player->Find(id);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->state, StateNone);
    EXPECT_EQ(track->requested, StateNone);
    EXPECT_EQ(track->channel, -1);
    EXPECT_EQ(Published(), nullptr);
    EXPECT_FALSE(player->IsPlaying(id));
    player->Play(id, false);
    EXPECT_TRUE(Queued().empty()) << "a track that never reached the device takes no requests";

    // Asking again starts it anew once the device takes it.
    sound->refuseStreams = false;
    // The new request starts immediately and takes the next id.
    const int32_t again = player->CreateContext({ResourceName("forest"), 1.0f}, true);
    EXPECT_EQ(again, id + 1);
    EXPECT_GE(Drain(), 0);
    EXPECT_TRUE(player->IsPlaying(again));
}

TEST_F(MusicPlayerTest, TheQueueAndThePlayerMayEndInEitherOrder)
{
    const int32_t id = StartAndSettle("forest");
    // The game task manager goes first: the player learns its queue is gone and makes a new one when asked.
    CGameTaskManager::DestroyInstance();
    EXPECT_EQ(player->GetQueue(), nullptr);
    player->Stop(id, true);
    ASSERT_NE(player->GetQueue(), nullptr);
    // An immediate stop queues only a StopTask and a ResetTask.
    EXPECT_EQ(Queued(), (Types{"StopTask", "ResetTask"}));
    // The player goes first: its queue leaves the game task manager.
    CMusicPlayer::DestroyInstance();
    // Destroying the player afterwards removes its queue's controller from the task manager.
    EXPECT_TRUE(CGameTaskManager::Instance()->GetControllers().empty());
}

} // namespace
