// A video scene object showing a known frame of a clip read from a password-protected pack, stretched fullscreen
// (proportional and centred) over a 200 x 150 display, drawn through the render manager and the OpenGL driver
// (under Xvfb with Mesa's software rasterizer), compared with tests/scene/golden/video.png.
// Tolerance: a pixel differs when any colour channel is more than 8 away from the golden's; up to 20 such pixels
// are accepted. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the golden anew from what is drawn; look at it before
// committing.

#include "MediaFixture.h"
#include "media/VideoRecord.h"
#include "media/hgexVideoManager.h"
#include "platform/video/Clip.h"
#include "render/CRenderManager.h"
#include "resources/ZipWriter.h"
#include "scene/CVideoSceneObject.h"
#include "tests/render/GoldenPixelFixture.h"
#include "tools/ClipWriter.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace SceneTest;

namespace
{

constexpr int kChannelTolerance = 8;
constexpr int kPixelsAllowed = 20;
const char* const kPassword = "video-golden";

/// A 96 x 64 clip of three frames: a ground of its own colour per frame, four coloured quarters of a square that
/// moves right by 16 pixels a frame, and a white bar whose length tells the frame.
std::string PatternClip()
{
    ClipWriter::Options options;
    options.width = 96;
    options.height = 64;
    static const uint8_t grounds[3][3] = {{40, 40, 90}, {30, 80, 50}, {90, 50, 30}};
    static const uint8_t quarters[4][3] = {{230, 50, 50}, {50, 200, 60}, {60, 80, 230}, {230, 220, 60}};
    std::vector<uint8_t> bytes;
    std::string error;
    const bool written = ClipWriter::Write(
        options, 3,
        [](int32_t frame, std::vector<uint8_t>& rgba) {
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 96; ++x)
                {
                    uint8_t* p = &rgba[size_t(y * 96 + x) * 4];
                    const int sx = x - (16 + frame * 16), sy = y - 12;
                    const bool square = sx >= 0 && sx < 32 && sy >= 0 && sy < 32;
                    const bool bar = y >= 52 && y < 58 && x >= 8 && x < 8 + (frame + 1) * 24;
                    const uint8_t* c = square ? quarters[(sy / 16) * 2 + sx / 16] : grounds[frame];
                    for (int k = 0; k < 3; ++k)
                        p[k] = bar ? 255 : c[k];
                    p[3] = 255;
                }
        },
        bytes, error);
    EXPECT_TRUE(written) << error;
    return std::string(bytes.begin(), bytes.end());
}

class VideoGoldenTest : public GoldenPixelFixture
{
  protected:
    void SetUp() override
    {
        GoldenPixelFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        FileSystem::ZipWriter pack;
        FileSystem::ZipWriter::EntryOptions secret;
        secret.password = kPassword;
        ASSERT_TRUE(pack.AddFile("video/pattern.ogv", PatternClip(), secret));
        ASSERT_TRUE(pack.Save(folder.Path() + "/movies.pak"));
        ASSERT_TRUE(DataSource::Instance()->MountPack((folder.Path() + "/movies.pak").c_str(), kPassword));
        scene.emplace();
    }

    void TearDown() override
    {
        if (!window.IsOpen())
            return;
        scene.reset();
        hgexVideoManager::DestroyInstance();
        CRenderManager::DestroyInstance();
        GoldenPixelFixture::TearDown();
    }

    std::optional<MediaScene> scene;
};

TEST_F(VideoGoldenTest, FullscreenVideoFrameMatchesGolden)
{
    auto* video = MediaScene::Load<CVideoSceneObject>("sceneobject/video", P("filepath", "video/pattern.ogv"));
    ASSERT_NE(video, nullptr);
    video->Play();
    const VideoRecord* record = video->GetFrameSprite().GetRecord();
    ASSERT_TRUE(record && record->clip);
    // The second frame: once the first two are decoded, one frame time on.
    for (int attempt = 0; attempt < 5000 && record->clip->GetReadyFrameCount() < 2; ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    hgexVideoManager::Instance()->Update(1.0f / 25.0f);
    ASSERT_TRUE(record->frameShown);
    CRenderManager::Instance()->Render();

    TestSupport::ExpectGolden(Capture(), "tests/scene/golden/video.png", kChannelTolerance, kPixelsAllowed);
}

} // namespace
