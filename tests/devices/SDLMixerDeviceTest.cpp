/*
 * Drives CSDLMixerDevice against FakeMixer, which records each mixer call as text, keeps
 * per-channel and music state and counts live chunks, so each test can check exactly which calls a
 * device action produced. SetUp installs the fake before any device exists. Open builds a device,
 * makes it active (the step that opens the mixer), then clears the calls setup made, so later
 * counts see only the test's own actions. Channel and music ends are simulated with
 * FakeMixer::FinishChannel and FinishMusic, and the device acts on them only in Update, so most
 * tests pair a finish with a tick.
 */
#include "FakeMixer.h"

#include "devices/CSDLMixerDevice.h"
#include "devices/SoundSettings.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace
{

class SDLMixerDeviceTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        FakeMixer::Install();
    }

    void Open()
    {
        m_device = new CSDLMixerDevice();
        m_device->SetSettings(&m_settings);
        ASSERT_TRUE(CSoundDevice::SetActiveDevice(m_device));
        FakeMixer::Get().calls.clear();
    }

    void TearDown() override
    {
        // Order matters: the device shuts down through the API table, so the table is cleared only
        // afterwards; the live chunk count then proves every loaded chunk was freed.
        CSoundDevice::SetActiveDevice(nullptr);
        ClearSDLMixerApi();
        EXPECT_EQ(FakeMixer::Get().liveChunks, 0);
    }

    // Both loaders read the same FakeMixer::SomeBytes buffer, so the kind of sound (effect or
    // stream) comes only from which loader was used; StartEffect refuses a Stream() sound.
    SoundPtr Effect()
    {
        return m_device->LoadEffect(m_bytes.data(), static_cast<uint32_t>(m_bytes.size()));
    }
    SoundPtr Stream()
    {
        return m_device->LoadStream(m_bytes.data(), static_cast<uint32_t>(m_bytes.size()));
    }
    // InitSoundPlayParams fills the defaults first, so only loops and volume differ from a default
    // play; loops 0 means no end, as the cases below show.
    static SoundPlayParams Params(int32_t loops = 1, float volume = 1.0f)
    {
        SoundPlayParams params;
        InitSoundPlayParams(&params);
        params.loops = loops;
        params.volume = volume;
        return params;
    }
    // The mixer channel index behind a handle, used to index FakeMixer's per-channel state.
    int Channel(int32_t handle) const
    {
        return m_device->ChannelOf(handle);
    }

    TestSupport::ScopedEnv m_driver{"SDL_AUDIODRIVER", "dummy"};
    SoundSettings m_settings;
    CSDLMixerDevice* m_device = nullptr;
    std::string m_bytes = FakeMixer::SomeBytes();
};

TEST_F(SDLMixerDeviceTest, InitializeOpensTheMixerWithTheSettings)
{
    m_settings.sectionPresent = true;
    m_settings.sampleRate = 0u; // zero settings fall back to working values
    m_settings.format = 1u;
    m_settings.mixChannels = 3u;
    m_settings.volumeMaster = 0.7f;
    m_settings.volumeMute = true;
    m_device = new CSDLMixerDevice();
    m_device->SetSettings(&m_settings);
    ASSERT_TRUE(CSoundDevice::SetActiveDevice(m_device));

    // The expected arguments follow from the settings above: the zero sample rate becomes 22050,
    // and the three mix channels are allocated as asked.
    EXPECT_EQ(FakeMixer::CountCalls("OpenAudio(22050,8,2,4096)"), 1);
    EXPECT_EQ(FakeMixer::CountCalls("AllocateChannels(3)"), 1);
    EXPECT_TRUE(m_device->IsOpened());
    // One slot more than the three mix channels; the music slot word carries slot index 3 and a
    // fixed value in its top byte.
    EXPECT_EQ(m_device->Allocated(), 4u);
    EXPECT_EQ(static_cast<uint32_t>(m_device->GetMusicSlotWord()) >> 24, 0xC3u);
    EXPECT_EQ(ChannelHandle::SlotIndex(m_device->GetMusicSlotWord()), 3u);
    EXPECT_FLOAT_EQ(m_device->GetMasterVolume(), 0.0f); // muted in the settings

    // Resetting the settings before shutdown shows that the values checked next are written back
    // on shutdown: the working rate replaces the zero, and the mute flag survives.
    m_settings = SoundSettings();
    CSoundDevice::SetActiveDevice(nullptr);
    EXPECT_EQ(m_settings.sampleRate, 22050u);
    EXPECT_EQ(m_settings.volumeMute, true);
    EXPECT_EQ(FakeMixer::CountCalls("CloseAudio()"), 1);
    EXPECT_EQ(FakeMixer::CountCalls("Quit()"), 1);
}

TEST_F(SDLMixerDeviceTest, WithoutOggSupportTheDeviceStaysClosedAndShutsDownQuietly)
{
    // With no supported flags the device refuses to initialize before opening audio, and its
    // shutdown then halts and closes nothing.
    FakeMixer::Get().supportedFlags = 0;
    m_device = new CSDLMixerDevice();
    EXPECT_FALSE(CSoundDevice::SetActiveDevice(m_device));
    EXPECT_FALSE(m_device->IsOpened());
    EXPECT_EQ(FakeMixer::CountCalls("OpenAudio"), 0);
    CSoundDevice::SetActiveDevice(nullptr);
    EXPECT_EQ(FakeMixer::CountCalls("Halt"), 0);
    EXPECT_EQ(FakeMixer::CountCalls("CloseAudio"), 0);
}

TEST_F(SDLMixerDeviceTest, EffectLoopsLimitsAndFadesReachTheMixer)
{
    Open();
    const SoundPtr effect = Effect();
    ASSERT_TRUE(effect);
    // Each row pairs loops, time limit and fade with the one mixer call expected; a zero limit
    // shows as -1, loops 0 shows as -1, and a non-zero fade selects the fade-in call. The leading
    // -1 lets the mixer pick a free channel.
    const struct
    {
        int32_t loops, limit, fade;
        const char* call;
    } cases[] = {
        {1, 0, 0, "PlayChannelTimed(-1,0,-1)"},
        {0, 0, 0, "PlayChannelTimed(-1,-1,-1)"},
        {3, 250, 0, "PlayChannelTimed(-1,3,250)"},
        {2, 0, 40, "FadeInChannelTimed(-1,2,40,-1)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.call);
        SoundPlayParams params = Params(c.loops);
        params.timeLimit = c.limit;
        params.fadeIn = c.fade;
        // Cleared per row, so a count of 1 means this start made exactly one such call.
        FakeMixer::Get().calls.clear();
        const int32_t handle = m_device->StartEffect(effect, params);
        ASSERT_NE(handle, -1);
        // The handle itself carries its kind, checked here as an effect.
        EXPECT_TRUE(ChannelHandle::Has(handle, ChannelHandle::kEffect));
        EXPECT_EQ(FakeMixer::CountCalls(c.call), 1);
        EXPECT_TRUE(m_device->IsPlaying(handle));
    }
    // Other kinds and empty sounds never reach the mixer.
    FakeMixer::Get().calls.clear();
    EXPECT_EQ(m_device->StartEffect(Stream(), Params()), -1);
    EXPECT_EQ(m_device->StartEffect(SoundPtr(), Params()), -1);
    EXPECT_EQ(FakeMixer::CountCalls("Play"), 0);
}

TEST_F(SDLMixerDeviceTest, ChannelLevelIsTheProductOfTheVolumes)
{
    Open();
    m_device->SetSoundVolume(0.5f);
    const int32_t handle = m_device->StartEffect(Effect(), Params(1, 0.5f));
    const int channel = Channel(handle);
    FakeMixer::State& mixer = FakeMixer::Get();
    EXPECT_EQ(mixer.channels[channel].volume, 32); // 0.5 * 1.0 * 0.5 * 1.0 * 128
    EXPECT_FLOAT_EQ(m_device->GetVolume(handle), 0.5f);

    // Master volume multiplies in: 0.5 · 1.0 · 0.5 · 0.5 · 128 = 16, and muting gives 0.
    m_device->SetMasterVolume(0.5f);
    EXPECT_EQ(mixer.channels[channel].volume, 16);
    m_device->SetMute(true);
    EXPECT_EQ(mixer.channels[channel].volume, 0);
    m_device->SetMute(false); // unmuting restores full master volume, not the earlier 0.5
    EXPECT_FLOAT_EQ(m_device->GetMasterVolume(), 1.0f);
    EXPECT_EQ(mixer.channels[channel].volume, 32);

    // The per-handle volume is clamped to 1.0, so the level doubles to 0.5 · 1.0 · 1.0 · 128 = 64.
    m_device->SetVolume(handle, 3.0f);
    EXPECT_FLOAT_EQ(m_device->GetVolume(handle), 1.0f);
    EXPECT_EQ(mixer.channels[channel].volume, 64);

    // The sound's own volume scales the channel: a chunk at half volume.
    const SoundPtr quiet = Effect();
    quiet->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(quiet->GetVolume(), 0.5f);
    const int32_t other = m_device->StartEffect(quiet, Params());
    // Sound volume 0.5, master 1.0, play volume 1.0 and chunk volume 0.5: 0.5 · 1.0 · 1.0 · 0.5 ·
    // 128 = 32.
    EXPECT_EQ(mixer.channels[Channel(other)].volume, 32);

    // Music uses the music volume, not the effect sound volume: 0.5 · 0.5 · 128 = 32, then 1.0 ·
    // 0.5 · 128 = 64, while the handle's own volume stays 0.5.
    m_device->SetMusicVolume(0.5f);
    const int32_t music = m_device->StartStream(Stream(), Params(1, 0.5f));
    EXPECT_EQ(mixer.musicVolume, 32);
    m_device->SetMusicVolume(1.0f);
    EXPECT_EQ(mixer.musicVolume, 64);
    EXPECT_FLOAT_EQ(m_device->GetVolume(music), 0.5f);
}

TEST_F(SDLMixerDeviceTest, PanningSplitsEffectsBetweenLeftAndRight)
{
    Open();
    const SoundPtr effect = Effect();
    const int32_t handle = m_device->StartEffect(effect, Params());
    const int channel = Channel(handle);
    // Trace for 0.25: the right side gets (0.25 + 1) / 2 · 254 = 158.75, kept as 158, and the left
    // the rest of 254, 96; the centre splits 127/127 and values past ±1 clamp to the ends.
    const struct
    {
        float panning;
        int left, right;
    } cases[] = {{-1.0f, 254, 0}, {0.0f, 127, 127}, {0.25f, 96, 158}, {1.0f, 0, 254}, {7.0f, 0, 254}, {-3.0f, 254, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.panning);
        m_device->SetPanning(handle, c.panning);
        EXPECT_EQ(FakeMixer::Get().channels[channel].left, c.left);
        EXPECT_EQ(FakeMixer::Get().channels[channel].right, c.right);
    }
    // Panning applies to effects only: a stream handle makes no SetPanning call.
    FakeMixer::Get().calls.clear();
    const int32_t music = m_device->StartStream(Stream(), Params());
    m_device->SetPanning(music, 0.5f);
    EXPECT_EQ(FakeMixer::CountCalls("SetPanning"), 0);
}

TEST_F(SDLMixerDeviceTest, StoppedEffectIsReleasedOnTheNextTick)
{
    Open();
    const SoundPtr effect = Effect();
    // Loops 0, so the effect never ends by itself and only Stop can end it.
    const int32_t handle = m_device->StartEffect(effect, Params(0));
    const int channel = Channel(handle);
    m_device->Stop(handle);
    // The silence took the channel's place; the slot waits for the tick.
    EXPECT_EQ(FakeMixer::Get().channels[channel].chunk, GetSilenceChunk());
    EXPECT_EQ(GetSilenceChunk()->volume, 0);
    EXPECT_EQ(GetSilenceChunk()->alen, 882u); // 5 ms of 16-bit stereo at 44100 Hz
    EXPECT_TRUE(m_device->IsLiveHandle(handle));
    FakeMixer::FinishChannel(channel); // the silence ends after 5 ms
    // Only the tick after the finish report frees the slot and drops its sound reference.
    m_device->Update(0.02f);
    EXPECT_FALSE(m_device->IsLiveHandle(handle));
    EXPECT_FALSE(m_device->Slot(ChannelHandle::SlotIndex(handle))->sound);

    // A stale handle no longer reaches the channel's new sound.
    const int32_t next = m_device->StartEffect(effect, Params());
    // The freed channel is handed out again, so the old and the new handle name the same channel.
    ASSERT_EQ(Channel(next), channel);
    FakeMixer::Get().calls.clear();
    // Each call through the stale handle must be ignored: no mixer calls, the default 1.0 from
    // GetVolume, and the new sound still playing.
    m_device->Pause(handle);
    m_device->Stop(handle);
    m_device->SetVolume(handle, 0.1f);
    m_device->SetPanning(handle, 1.0f);
    EXPECT_TRUE(FakeMixer::Get().calls.empty());
    EXPECT_FLOAT_EQ(m_device->GetVolume(handle), 1.0f);
    EXPECT_TRUE(m_device->IsPlaying(next));
}

TEST_F(SDLMixerDeviceTest, FinishReportsReleaseSlotsButNotAReusedChannel)
{
    Open();
    const SoundPtr effect = Effect();
    const int32_t first = m_device->StartEffect(effect, Params());
    const int32_t second = m_device->StartEffect(effect, Params());
    // The first channel's finish report is recorded, but not acted on until the next Update.
    FakeMixer::FinishChannel(Channel(first));
    // The mixer reuses the free channel before the tick: the stale report must not release it.
    const int32_t reused = m_device->StartEffect(effect, Params());
    ASSERT_EQ(Channel(reused), Channel(first));

    // Reports arriving from the audio thread.
    std::thread audio([&] { FakeMixer::FinishChannel(Channel(second)); });
    // Joining before Update puts the other thread's report in place when the tick reads it.
    audio.join();
    m_device->Update(0.02f);
    EXPECT_TRUE(m_device->IsLiveHandle(reused));
    EXPECT_FALSE(m_device->IsLiveHandle(second));
    EXPECT_EQ(effect->RefCount(), 2); // the test and the reused slot
}

TEST_F(SDLMixerDeviceTest, StreamsRepeatTheirLoopCount)
{
    Open();
    FakeMixer::State& mixer = FakeMixer::Get();
    // Rows give the loop count, how many times the mixer plays the music over the start and five
    // finish ticks, and whether the device holds the stream as current right after starting;
    // endless loops play 1 + 5 = 6 times, three loops stop at 3.
    const struct
    {
        int32_t loops;
        int plays;
        bool kept;
    } cases[] = {{1, 1, false}, {3, 3, true}, {0, 6, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.loops);
        const SoundPtr stream = Stream();
        // Reset per row so plays count only this row's stream.
        mixer.musicPlays = 0;
        const int32_t handle = m_device->StartStream(stream, Params(c.loops));
        ASSERT_NE(handle, -1);
        EXPECT_EQ(mixer.musicLoops, 1); // the device repeats, not the mixer
        EXPECT_EQ(m_device->GetCurrentStream() == stream, c.kept);
        for (int i = 0; i < 5; ++i)
        {
            FakeMixer::FinishMusic();
            // A tick after each finish, so each report is handled before the next one arrives.
            m_device->Update(0.02f);
        }
        EXPECT_EQ(mixer.musicPlays, c.plays);
        EXPECT_EQ(mixer.musicPlaying, c.loops == 0);
        EXPECT_EQ(m_device->GetCurrentStream() == stream, c.loops == 0);
        EXPECT_TRUE(m_device->IsLiveHandle(handle)); // the music slot keeps its last sound
        // Stopping empties the current stream in every row, including the endless one.
        m_device->Stop(handle);
        EXPECT_FALSE(m_device->GetCurrentStream());
    }
}

TEST_F(SDLMixerDeviceTest, TwoMusicFinishesBeforeATickAreHandledOnceATickLater)
{
    Open();
    FakeMixer::State& mixer = FakeMixer::Get();
    // Endless loops with a 300 ms fade, so each restart shows up as FadeInMusic(1,300).
    SoundPlayParams params = Params(0);
    params.fadeIn = 300;
    m_device->StartStream(Stream(), params);
    FakeMixer::FinishMusic();
    FakeMixer::FinishMusic();
    mixer.calls.clear();
    // Two reports queued before any tick: the first tick restarts nothing, the second restarts
    // once, and a third adds no second restart.
    m_device->Update(0.02f);
    EXPECT_EQ(FakeMixer::CountCalls("FadeInMusic"), 0);
    m_device->Update(0.02f);
    EXPECT_EQ(FakeMixer::CountCalls("FadeInMusic(1,300)"), 1);
    m_device->Update(0.02f);
    EXPECT_EQ(FakeMixer::CountCalls("FadeInMusic"), 1);
}

TEST_F(SDLMixerDeviceTest, StartingTheCurrentStreamAgainOnlyUpdatesIt)
{
    Open();
    FakeMixer::State& mixer = FakeMixer::Get();
    const SoundPtr stream = Stream();
    const int32_t handle = m_device->StartStream(stream, Params(0));
    m_device->Pause(handle);
    EXPECT_TRUE(m_device->IsPaused(handle));
    mixer.calls.clear();
    // The same sound is already current: the device keeps the handle and the music, resumes it and
    // takes the new volume and loops; 64 is 1.0 · 0.5 · 128.
    const int32_t again = m_device->StartStream(stream, Params(4, 0.5f));
    EXPECT_EQ(again, handle);
    EXPECT_EQ(FakeMixer::CountCalls("PlayMusic"), 0);
    EXPECT_EQ(FakeMixer::CountCalls("HaltMusic"), 0);
    EXPECT_EQ(mixer.musicVolume, 64);
    EXPECT_FALSE(m_device->IsPaused(handle));
    EXPECT_EQ(m_device->GetCurrentStreamParams().loops, 4);

    // A sound of the wrong kind still stops what played.
    EXPECT_EQ(m_device->StartStream(Effect(), Params()), -1);
    EXPECT_FALSE(mixer.musicPlaying);
    EXPECT_FALSE(m_device->GetCurrentStream());
}

TEST_F(SDLMixerDeviceTest, GamePauseRestoresOnlyWhatWasRunning)
{
    Open();
    const SoundPtr effect = Effect();
    const int32_t running = m_device->StartEffect(effect, Params(0));
    const int32_t pausedBefore = m_device->StartEffect(effect, Params(0));
    const int32_t music = m_device->StartStream(Stream(), Params(0));
    m_device->Pause(pausedBefore);

    // Each PauseAllChannels/PauseAll pair adds one pause level; after two pairs, one
    // ResumePausedChannels only lowers the depth to 1 and leaves everything paused.
    m_device->PauseAllChannels();
    m_device->PauseAll();
    m_device->PauseAllChannels(); // a nested pause sees everything paused
    m_device->PauseAll();
    m_device->ResumePausedChannels();
    EXPECT_TRUE(m_device->IsPaused(running));
    EXPECT_TRUE(m_device->IsPaused(music));

    // The second resume reaches depth 0 and resumes only what the outer pause found running;
    // pausedBefore was paused then and stays so.
    m_device->ResumePausedChannels();
    EXPECT_FALSE(m_device->IsPaused(running));
    EXPECT_FALSE(m_device->IsPaused(music));
    EXPECT_TRUE(m_device->IsPaused(pausedBefore));
    EXPECT_TRUE(m_device->IsPlaying(running));
    EXPECT_EQ(m_device->PauseDepth(), 0u);
}

TEST_F(SDLMixerDeviceTest, SyncStopsAChannelThatWasNotPlaying)
{
    Open();
    const int32_t handle = m_device->StartEffect(Effect(), Params(0));
    // Clearing the playing bit builds a state in which the channel was not playing; syncing to it
    // puts the silence chunk on the channel, as Stop does.
    const int32_t remembered = m_device->GetChannelState(handle) & ~static_cast<int32_t>(ChannelHandle::kPlaying);
    m_device->SyncChannelState(remembered);
    EXPECT_EQ(FakeMixer::Get().channels[Channel(handle)].chunk, GetSilenceChunk());
}

TEST_F(SDLMixerDeviceTest, InvalidHandleChangesNothing)
{
    Open();
    m_device->StartEffect(Effect(), Params(0));
    FakeMixer::Get().calls.clear();
    // -1 is what StartEffect returns on failure, so every call must treat it as no channel.
    m_device->Pause(-1);
    m_device->Resume(-1);
    m_device->Stop(-1);
    m_device->SetVolume(-1, 0.2f);
    m_device->SetPanning(-1, 0.2f);
    EXPECT_TRUE(FakeMixer::Get().calls.empty());
    EXPECT_FALSE(m_device->IsPlaying(-1));
    EXPECT_FALSE(m_device->IsPaused(-1));
    EXPECT_FLOAT_EQ(m_device->GetVolume(-1), 1.0f);
    EXPECT_EQ(m_device->GetChannelState(-1), -1);
    EXPECT_EQ(m_device->SyncChannelState(-1), 0);
}

TEST_F(SDLMixerDeviceTest, ReleasedSoundGivesBackItsMixerData)
{
    Open();
    const SoundPtr effect = Effect();
    EXPECT_EQ(FakeMixer::Get().liveChunks, 1);
    // Releasing frees the chunk at once even though the test still holds the SoundPtr; starting
    // the released sound then fails.
    m_device->ReleaseSound(effect);
    EXPECT_EQ(FakeMixer::Get().liveChunks, 0);
    EXPECT_EQ(m_device->StartEffect(effect, Params()), -1);
    // A null buffer, a zero length and a 4-byte buffer are all refused.
    EXPECT_FALSE(m_device->LoadEffect(nullptr, 0));
    EXPECT_FALSE(m_device->LoadStream(m_bytes.data(), 0));
    EXPECT_FALSE(m_device->LoadMusic(m_bytes.data(), 4));
}

// Sounds load on the sound worker and, for entries loaded at once, on the main thread; the mixer's decoders share
// their state, so a load waits for the one under way.
TEST_F(SDLMixerDeviceTest, LoadsFromTwoThreadsEnterTheMixerOneAtATime)
{
    Open();
    // Each fake load holds 400 ms, long enough for the main thread's load to begin while the
    // worker's is still under way.
    FakeMixer::SetLoadWait(std::chrono::milliseconds(400));
    SoundPtr effect;
    std::atomic<bool> loaded{false};
    std::thread worker([&] {
        effect = Effect();
        loaded = true;
    });
    // Spin until the worker's load is inside the mixer, or already done, so the main thread's load
    // overlaps it.
    while (FakeMixer::LoadsUnderWay() == 0 && !loaded)
        std::this_thread::yield();
    const SoundPtr stream = Stream();
    worker.join();
    EXPECT_TRUE(effect);
    EXPECT_TRUE(stream);
    // MostLoadsAtOnce is the peak of overlapping loads; 1 means the second load waited.
    EXPECT_EQ(FakeMixer::MostLoadsAtOnce(), 1);
    m_device->ReleaseSound(effect);
}

} // namespace
