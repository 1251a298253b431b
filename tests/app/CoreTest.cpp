/*
 * Tests the hgeCore singleton's engine-facing calls: version-checked creation, the seeded random
 * generator, refusals on invalid handles and empty input, the thread list, pack attachment through
 * DataSource, and how sound play calls become device parameters. Every test reaches the same
 * process-wide instance through hgeCore::Instance. State such as the seed, attached packs and the
 * active sound device therefore carries from one test to the next unless a test resets it.
 * CorePackTest clears the packs and rebuilds DataSource around each test for that reason.
 */
#include "app/CEngineApplication.h"
#include "app/hgeCore.h"
#include "devices/CDummySoundDevice.h"
#include "devices/CSound.h"
#include "resources/DataSource.h"
#include "resources/ZipWriter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <atomic>
#include <set>
#include <vector>

using TestSupport::TempFolder;
using TestSupport::WriteFile;

TEST(CoreTest, InterfaceOnlyForItsVersion)
{
    // Only version 2310 yields the interface, and it is the singleton itself seen as HGE; the
    // versions just below and just above give null.
    EXPECT_EQ(CreateEngineInterface(2310), static_cast<HGE*>(hgeCore::Instance()));
    EXPECT_EQ(CreateEngineInterface(2309), nullptr);
    EXPECT_EQ(CreateEngineInterface(2311), nullptr);
}

TEST(CoreTest, RandomRangesHoldTheirBounds)
{
    hgeCore* core = hgeCore::Instance();
    // A fixed seed makes the 2000 draws repeatable, so the every-digit check below gives the same
    // verdict on every run.
    core->RandomSeed(12345);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i)
    {
        // Both bounds are inclusive, so a one-value range has one result.
        EXPECT_EQ(core->RandomInt(5, 5), 5);
        const int32_t digit = core->RandomInt(0, 9);
        ASSERT_GE(digit, 0);
        ASSERT_LE(digit, 9);
        seen.insert(digit);
        const float value = core->RandomFloat(2.0f, 4.0f);
        ASSERT_GE(value, 2.0f);
        ASSERT_LE(value, 4.0f);
    }
    // Ten values over 2000 draws: a missing value points to an excluded end, for example
    // RandomInt(0, 9) never returning 9.
    EXPECT_EQ(seen.size(), 10u) << "every value of a small range comes up";
}

TEST(CoreTest, EmptyAndExtremeRangesDoNotFault)
{
    hgeCore* core = hgeCore::Instance();
    EXPECT_EQ(core->RandomInt(4, 3), 4) << "high just below low would divide by zero";
    // Any reversed range returns low, not a value between the two.
    EXPECT_EQ(core->RandomInt(10, -10), 10);
    for (int i = 0; i < 100; ++i)
    {
        // The span from INT32_MIN to INT32_MAX holds 2^32 values, which does not fit in 32 bits;
        // the test only checks that the call returns.
        const int32_t value = core->RandomInt(INT32_MIN, INT32_MAX);
        EXPECT_GE(value, INT32_MIN);
    }
}

TEST(CoreTest, SameSeedSameSequence)
{
    hgeCore* core = hgeCore::Instance();
    // Int and float draws alternate so that both share one sequence; the ints are stored as floats
    // so that one vector compares both kinds.
    auto draw = [core] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i)
        {
            values.push_back(static_cast<float>(core->RandomInt(0, 1000)));
            values.push_back(core->RandomFloat(-1.0f, 1.0f));
        }
        return values;
    };
    core->RandomSeed(7);
    const std::vector<float> first = draw();
    core->RandomSeed(8);
    const std::vector<float> other = draw();
    core->RandomSeed(7);
    // Reseeding with 7 must replay all 40 values exactly, while seed 8 must differ from them
    // somewhere.
    EXPECT_EQ(draw(), first);
    EXPECT_NE(other, first);
}

TEST(CoreTest, NothingToOpenOrMeasure)
{
    hgeCore* core = hgeCore::Instance();
    // Empty and null URLs are both refused. Handle -1 reads as size 0, a null lock and target
    // texture -1, and CreateTarget gives -1 here as well.
    EXPECT_FALSE(core->LaunchUrl(""));
    EXPECT_FALSE(core->LaunchUrl(nullptr));
    EXPECT_EQ(core->GetTextureWidth(-1, true), 0);
    EXPECT_EQ(core->GetTextureHeight(-1, false), 0);
    EXPECT_EQ(core->LockTexture(-1, true, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(core->CreateTarget(64, 64, false), -1);
    EXPECT_EQ(core->GetTargetTexture(-1), -1);
    EXPECT_FALSE(core->Start()) << "no application before a successful initialisation";
}

TEST(CoreTest, ThreadsLeaveTheListWhenWaitedForOrKilled)
{
    hgeCore* core = hgeCore::Instance();
    // Static, so the captureless lambda can still count runs; without captures it converts to the
    // plain function pointer CreateThread takes.
    static std::atomic<int> runs{0};
    auto body = [](void*) -> int {
        ++runs;
        return 0;
    };
    SDL_Thread* first = core->CreateThread(body, nullptr);
    SDL_Thread* second = core->CreateThread(body, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(core->GetThreadCount(), 2u);
    // Waiting takes the thread off the list, so KillThread on the same pointer finds nothing and
    // returns false.
    core->WaitThread(first);
    EXPECT_EQ(core->GetThreadCount(), 1u);
    EXPECT_FALSE(core->KillThread(first)) << "no longer in the list";
    EXPECT_TRUE(core->KillThread(second));
    EXPECT_EQ(core->GetThreadCount(), 0u);
    EXPECT_EQ(runs.load(), 2) << "a killed thread is waited for, never cut off";
}

class CorePackTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Destroying before Instance gives each test a fresh DataSource rooted in its own temp
        // folders. RemoveAllPacks drops any pack an earlier test left on the shared core.
        DataSource::DestroyInstance();
        DataSource::Instance()->Init(m_working.Path(), m_user.Path());
        hgeCore::Instance()->RemoveAllPacks();
    }
    void TearDown() override
    {
        // Mirrors SetUp so that no pack stays attached for the next test.
        hgeCore::Instance()->RemoveAllPacks();
        DataSource::DestroyInstance();
    }
    TempFolder m_working;
    TempFolder m_user;
};

TEST_F(CorePackTest, AttachAndRemovePacks)
{
    hgeCore* core = hgeCore::Instance();
    FileSystem::ZipWriter writer;
    FileSystem::ZipWriter::EntryOptions options;
    // The entry is written with a password, and AttachPack below is given the same one.
    options.password = "secret-of-the-pack";
    ASSERT_TRUE(writer.AddFile("inside.txt", "from the pack", options));
    ASSERT_TRUE(writer.Save(m_working / "data.pak"));

    // Packs are attached by bare name and looked up in the working folder DataSource was given,
    // where the writer saved data.pak.
    EXPECT_FALSE(core->AttachPack("missing.pak", nullptr));
    EXPECT_TRUE(core->GetAttachedPacks().empty()) << "a failed attach leaves the list alone";

    ASSERT_TRUE(core->AttachPack("data.pak", "secret-of-the-pack"));
    EXPECT_EQ(core->GetAttachedPacks(), std::vector<std::string>{"data.pak"});
    // size starts at 99 so the test sees LoadFile overwrite it: 13 bytes for "from the pack", and
    // 0 once the file is gone.
    uint32_t size = 99;
    void* bytes = core->LoadFile("inside.txt", &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(bytes), size), "from the pack");
    core->FreeFile(bytes);
    EXPECT_STRNE(core->ResolvePath("inside.txt"), "");

    // Removing an unknown name does nothing, and a name that differs only in case does not match.
    core->RemovePack("never-attached.pak");
    core->RemovePack("DATA.PAK");
    EXPECT_EQ(core->GetAttachedPacks().size(), 1u) << "removal compares names exactly";
    core->RemovePack("data.pak");
    EXPECT_TRUE(core->GetAttachedPacks().empty());
    size = 99;
    EXPECT_EQ(core->LoadFile("inside.txt", &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_STREQ(core->ResolvePath("inside.txt"), "");
}

namespace
{
// A silent device that keeps the parameters of the last effect and stream it was asked to play.
class ParamsRecordingSoundDevice : public CDummySoundDevice
{
  public:
    int32_t PlayEffectWith(uint32_t, const SoundPlayParams& params) override
    {
        effect = params;
        return 11;
    }
    int32_t PlayStreamWith(uint32_t, const SoundPlayParams& params) override
    {
        stream = params;
        return 22;
    }
    // The distinct returns 11 and 22 show which device method the core called.
    SoundPlayParams effect, stream;
};
} // namespace

TEST(CoreTest, PlayCallsTurnTheirArgumentsIntoDeviceParameters)
{
    auto* device = new ParamsRecordingSoundDevice();
    ASSERT_TRUE(CSoundDevice::SetActiveDevice(device));
    hgeCore* core = hgeCore::Instance();

    // Traced: volume 150 becomes 1.0, pan -50 becomes -0.5, 1.5 passes as factor, and loop true
    // gives loops 0. For the stream, volume 40 gives 0.4, loop false gives loops 1, and the last
    // argument 300 becomes fadeIn.
    EXPECT_EQ(core->EffectPlayEx(1, 150, -50, 1.5f, true), 11);
    EXPECT_EQ(core->StreamPlay(2, false, 40, 300), 22);

    const SoundPlayParams& effect = device->effect;
    EXPECT_FLOAT_EQ(effect.volume, 1.0f) << "volume above 100 is full";
    EXPECT_FLOAT_EQ(effect.factor, 1.5f);
    EXPECT_FLOAT_EQ(effect.panning, -0.5f);
    EXPECT_EQ(effect.loops, 0) << "a looping effect repeats until stopped";
    EXPECT_EQ(effect.timeLimit, 0);
    EXPECT_EQ(effect.fadeIn, 0);
    EXPECT_EQ(effect.fadeOut, 0);

    const SoundPlayParams& stream = device->stream;
    EXPECT_FLOAT_EQ(stream.volume, 0.4f);
    EXPECT_FLOAT_EQ(stream.factor, 1.0f);
    EXPECT_FLOAT_EQ(stream.panning, 0.0f);
    EXPECT_EQ(stream.loops, 1) << "plays once";
    EXPECT_EQ(stream.timeLimit, 0);
    EXPECT_EQ(stream.fadeIn, 300);
    EXPECT_EQ(stream.fadeOut, 0);

    // Clears the recorder so later tests do not play through it.
    EXPECT_TRUE(CSoundDevice::SetActiveDevice(nullptr));
}
