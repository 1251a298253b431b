/*
 * Tests the video manager and hgexNewVideo against VideoFixture's in-memory texture device. Clips
 * are encoded at test time and loaded from a protected pack or the data folder. The manager is
 * then driven with Update until frames reach textures. Frame k is awaited with 0 seconds for the
 * first frame and kFrameTime after that, so each step adds exactly one upload. The tests check
 * upload counts and pixels in both channel orders, the update order across clips, texture freeing
 * on reload and on failure, frames on padded or size-limited surfaces, and records that outlive
 * the manager.
 */
#include "VideoFixture.h"
#include "core/CPerfSystem.h"
#include "media/hgexNewVideo.h"
#include "platform/video/Clip.h"

#include <memory>

namespace
{

// The four colours differ in which channel is strongest, so a red/blue swap or a stale frame shows
// in the pixels.
const std::vector<uint32_t> kColours = {0xD02020, 0x20B040, 0x2040D0, 0xF0F0F0};

using VideoManagerTest = VideoFixture;

TEST_F(VideoManagerTest, AClipInAProtectedPackReachesItsTextureFrameByFrame)
{
    MountPack({{"video/colours.ogv", Clip(kColours)}});
    const struct
    {
        int channelOrder;
        bool blueFirst;
    } orders[] = {{3, true}, {1, false}};
    for (const auto& order : orders)
    {
        SCOPED_TRACE("channel order " + std::to_string(order.channelOrder));
        SetPreferredChannelOrder(order.channelOrder);
        // Reset, so the sample counts checked below cover only this pass's four frames.
        CPerfSystem::Instance()->Reset();
        hgexNewVideo video;
        ASSERT_TRUE(video.Load("video/colours.ogv"));
        VideoRecord* record = video.GetRecord();
        ASSERT_TRUE(record && record->clip);
        EXPECT_EQ(video.GetTexture(), record->texture);
        float x, y, w, h;
        video.GetRegion(x, y, w, h);
        EXPECT_EQ(w, 50.0f); // a size that is not a multiple of 16
        EXPECT_EQ(h, 30.0f);
        MemoryTexture* texture = TextureOf(record);
        ASSERT_NE(texture, nullptr);
        for (size_t k = 0; k < kColours.size(); ++k)
        {
            SCOPED_TRACE("frame " + std::to_string(k));
            // The first frame needs no clock time; each later one needs one frame time.
            ASSERT_TRUE(UpdateUntilUploaded(record, k == 0 ? 0.0f : kFrameTime));
            EXPECT_TRUE(record->frameShown);
            EXPECT_EQ(texture->uploads, int(k) + 1) << "one upload per frame";
            // The device's byte order: the test reads blue first, so red-first output swaps red and blue.
            const uint32_t rgb = kColours[k];
            // Swaps the red and blue bytes; for example 0xD02020 is read as 0x2020D0.
            const uint32_t seen = order.blueFirst ? rgb : (rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16;
            // Two opposite corners and an inner point of the 50×30 picture.
            for (auto [px, py] : {std::pair{0, 0}, {49, 29}, {20, 10}})
                EXPECT_TRUE(ShowsColour(texture, px, py, seen));
        }
        // One update sample and one upload sample per frame, four frames in all.
        EXPECT_EQ(CPerfSystem::Instance()->Get(CPerfSystem::VideoUpdateTexture).samples, 4u);
        EXPECT_EQ(CPerfSystem::Instance()->Get(CPerfSystem::VideoUploadTexture).samples, 4u);

        // The end: the clip goes, the texture keeps the last frame.
        ASSERT_TRUE(UpdateUntilEnded(record, kFrameTime));
        EXPECT_FALSE(record->frameShown);
        EXPECT_FALSE(record->playing);
        // The record still resolves to the same texture after its clip is gone.
        EXPECT_EQ(TextureOf(record), texture);
        EXPECT_EQ(texture->uploads, 4);
    }
}

TEST_F(VideoManagerTest, ClipsAreUpdatedInTheOrderTheyWereOpened)
{
    TestSupport::WriteFile(folder.Path() + "/a.ogv", Clip({0x102030, 0x405060}));
    TestSupport::WriteFile(folder.Path() + "/b.ogv", Clip({0x607080, 0x90A0B0}, 32, 32));
    // Declared in the opposite order to loading, so the record order checked below follows Load
    // calls, not declaration.
    hgexNewVideo second, first;
    ASSERT_TRUE(first.Load("a.ogv"));
    ASSERT_TRUE(second.Load("b.ogv"));
    ASSERT_EQ(hgexVideoManager::Instance()->GetRecords(),
              (std::vector<VideoRecord*>{first.GetRecord(), second.GetRecord()}));
    // Once both clips have their next frame decoded, one update uploads both, the first opened first.
    auto bothReady = [&] {
        // Waits up to about 5000 ms, without calling Update, until both decoders hold a frame, so
        // that the single Update below has both to upload.
        for (int attempt = 0; attempt < 5000; ++attempt)
        {
            if (first.GetRecord()->clip->GetReadyFrameCount() > 0 && second.GetRecord()->clip->GetReadyFrameCount() > 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    for (float step : {0.0f, kFrameTime})
    {
        ASSERT_TRUE(bothReady());
        hgexVideoManager::Instance()->Update(step);
        MemoryTexture* a = TextureOf(first.GetRecord());
        MemoryTexture* b = TextureOf(second.GetRecord());
        EXPECT_EQ(a->uploads, b->uploads);
        // Upload numbers run across all textures, so b's being one more than a's shows that a was
        // uploaded just before b.
        EXPECT_EQ(a->lastUpload + 1, b->lastUpload);
    }
}

TEST_F(VideoManagerTest, ASecondLoadFreesTheFirstTextureBeforeOpening)
{
    TestSupport::WriteFile(folder.Path() + "/a.ogv", Clip({0x102030}));
    TestSupport::WriteFile(folder.Path() + "/b.ogv", Clip({0x405060}, 64, 16));
    hgexNewVideo video;
    ASSERT_TRUE(video.Load("a.ogv"));
    const int32_t firstTexture = video.GetTexture();
    EXPECT_EQ(device->liveTextures, 1);
    // Delete fails while the open clip keeps the texture locked.
    EXPECT_FALSE(Resources::Delete(Resources::ResourceId(firstTexture))) << "locked while the clip uses it";
    ASSERT_TRUE(video.Load("b.ogv"));
    EXPECT_EQ(device->liveTextures, 1) << "the first texture went before the second was made";
    float x, y, w, h;
    video.GetRegion(x, y, w, h);
    EXPECT_EQ(w, 64.0f);
    // The reload replaces the record rather than adding a second one.
    EXPECT_EQ(hgexVideoManager::Instance()->GetRecords().size(), 1u);

    // A name that reaches no file answers false; the closed clip's texture is not kept.
    EXPECT_FALSE(video.Load("nowhere.ogv"));
    EXPECT_EQ(video.GetRecord(), nullptr);
    // -1 means the video has no texture.
    EXPECT_EQ(video.GetTexture(), -1);
    EXPECT_EQ(device->liveTextures, 0);
    EXPECT_TRUE(hgexVideoManager::Instance()->GetRecords().empty());
    EXPECT_TRUE(log.Texts("video.player").size() >= 2u) << "the destroyed clips are logged";
}

TEST_F(VideoManagerTest, FilesThatHoldNoClipOpenNothingAndSaySo)
{
    TestSupport::WriteFile(folder.Path() + "/notes.ogv", "plain words, no pictures");
    // The first 100 bytes of a real clip, so the stream starts validly but is cut short.
    TestSupport::WriteFile(folder.Path() + "/cut.ogv", Clip({0x102030}).substr(0, 100));
    for (const char* name : {"notes.ogv", "cut.ogv"})
    {
        SCOPED_TRACE(name);
        log.Clear();
        hgexNewVideo video;
        // The texture and region are set beforehand, so the failed Load is seen to reset them:
        // texture -1, width 0.
        video.SetTexture(7);
        video.SetRegion(1, 2, 3, 4);
        EXPECT_FALSE(video.Load(name));
        EXPECT_EQ(video.GetRecord(), nullptr);
        EXPECT_EQ(video.GetTexture(), -1);
        EXPECT_EQ(video.GetWidth(), 0.0f);
        const std::vector<std::string> messages = log.Texts("video.player");
        ASSERT_EQ(messages.size(), 1u);
        // rfind(prefix, 0) == 0 checks that the message starts with the prefix; any detail may
        // follow.
        EXPECT_EQ(messages[0].rfind(std::string("Can't open video file: ") + name, 0), 0u) << messages[0];
    }
    EXPECT_EQ(device->liveTextures, 0);

    // An unknown texture byte order opens nothing either.
    TestSupport::WriteFile(folder.Path() + "/good.ogv", Clip({0x102030}));
    // 7 is not an order the manager accepts, so even a good file opens no clip.
    SetPreferredChannelOrder(7);
    EXPECT_EQ(hgexVideoManager::Instance()->OpenClip("good.ogv"), nullptr);
    EXPECT_EQ(hgexVideoManager::Instance()->OpenClip(""), nullptr);
}

TEST_F(VideoManagerTest, FramesNeverSpillPastTheirTexture)
{
    TestSupport::WriteFile(folder.Path() + "/wide.ogv", Clip({0x2040D0}, 50, 30));
    const struct
    {
        bool pad;
        int32_t limit;
    } devices[] = {{true, 0}, {false, 32}, {true, 16}};
    for (const auto& d : devices)
    {
        SCOPED_TRACE("padded " + std::to_string(d.pad) + ", limit " + std::to_string(d.limit));
        device->padSurfaces = d.pad;
        device->maxSurface = d.limit;
        hgexNewVideo video;
        ASSERT_TRUE(video.Load("wide.ogv"));
        ASSERT_TRUE(UpdateUntilUploaded(video.GetRecord(), 0.0f)); // the sanitizer watches the copy
        MemoryTexture* texture = TextureOf(video.GetRecord());
        // The last pixel inside both picture and surface: (49,29), (31,29) and (15,15) for the
        // three devices.
        const int32_t w = std::min(50, texture->GetSurfaceWidth()), h = std::min(30, texture->GetSurfaceHeight());
        EXPECT_TRUE(ShowsColour(texture, w - 1, h - 1, 0x2040D0));
        // Only the 64-wide padded surface has columns beyond the picture; their alpha stays at the
        // 0 the pixel vector starts with.
        if (texture->GetSurfaceWidth() > 50)
        {
            EXPECT_EQ(texture->At(50, 0)[3], 0) << "nothing beyond the picture's width";
        }
    }
}

TEST_F(VideoManagerTest, RecordsOutlivingTheManagerLoseTheirClipsSafely)
{
    TestSupport::WriteFile(folder.Path() + "/a.ogv", Clip({0x102030, 0x203040}));
    auto video = std::make_unique<hgexNewVideo>();
    ASSERT_TRUE(video->Load("a.ogv"));
    hgexVideoManager::DestroyInstance();
    // Destroying the manager detaches the clip from every record it still lists.
    EXPECT_EQ(video->GetRecord()->clip, nullptr);
    video.reset(); // closes the record without reaching a destroyed clip or making a new manager
    // Closing the record does not bring a new manager into being.
    EXPECT_EQ(hgexVideoManager::InstancePointer(), nullptr);
    EXPECT_EQ(device->liveTextures, 0);
}

} // namespace
