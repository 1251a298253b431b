// Video frames drawn through the OpenGL driver (under Xvfb with Mesa's software rasterizer) and read back from the
// presented frame: a clip played, restarted and replaced in one sprite shows each clip's own frames, although each
// new texture may take the handle of the one freed just before and nothing else is drawn in between.

#include "core/CPerfSystem.h"
#include "media/VideoRecord.h"
#include "media/hgexNewVideo.h"
#include "media/hgexVideoManager.h"
#include "tests/render/GoldenPixelFixture.h"
#include "tools/ClipWriter.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr int32_t kClipWidth = 64, kClipHeight = 48;
constexpr float kFrameTime = 1.0f / 25.0f;
constexpr uint32_t kRed = 0xE02020, kGreen = 0x20C040, kBlue = 0x2040E0, kYellow = 0xE0D030;

class VideoOnDeviceTest : public GoldenPixelFixture
{
  protected:
    void TearDown() override
    {
        if (!window.IsOpen())
            return;
        video.reset();
        hgexVideoManager::DestroyInstance();
        GoldenPixelFixture::TearDown();
    }

    /// Writes a clip of one solid colour (0xRRGGBB) per frame into the data folder.
    void WriteClip(const std::string& name, const std::vector<uint32_t>& colours)
    {
        ClipWriter::Options options;
        options.width = kClipWidth;
        options.height = kClipHeight;
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(ClipWriter::Write(options, int32_t(colours.size()),
                                      ClipWriter::SolidColours(colours, kClipWidth, kClipHeight), bytes, error))
            << error;
        TestSupport::WriteFile(folder.Path() + "/" + name, std::string(bytes.begin(), bytes.end()));
    }

    /// Opens `name` in the sprite and lets its clock run, as the video scene object's Play does.
    void Play(const std::string& name)
    {
        ASSERT_TRUE(video->Load(name));
        ASSERT_TRUE(video->GetRecord() && video->GetRecord()->clip);
        PlayVideoClip(video->GetRecord());
        video->GetRecord()->playing = true;
    }

    static uint32_t Uploads()
    {
        return CPerfSystem::Instance()->Get(CPerfSystem::VideoUploadTexture).samples;
    }

    /// Runs the video manager (`seconds` on, then without time) until one more frame reached the texture, draws
    /// the sprite alone on black and checks the colour (0xRRGGBB) at the picture's centre.
    ::testing::AssertionResult Shows(float seconds, uint32_t rgb)
    {
        const uint32_t before = Uploads();
        hgexVideoManager::Instance()->Update(seconds);
        for (int attempt = 0; attempt < 5000 && Uploads() == before; ++attempt)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            hgexVideoManager::Instance()->Update(0.0f);
        }
        if (Uploads() == before)
            return ::testing::AssertionFailure() << "no frame reached the texture";
        if (!device->BeginScene(-1))
            return ::testing::AssertionFailure() << "the scene did not begin";
        device->Clear(0xFF000000);
        video->Draw(0.0f, 0.0f);
        device->EndScene();
        const TestSupport::Frame frame = Capture();
        if (frame.width < kClipWidth || frame.height < kClipHeight)
            return ::testing::AssertionFailure() << "no frame was captured";
        const uint8_t* p = &frame.rgba[(size_t(kClipHeight / 2) * size_t(frame.width) + size_t(kClipWidth / 2)) * 4];
        const int want[3] = {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(p[c]) - want[c]) > 12)
                return ::testing::AssertionFailure()
                       << "drawn " << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]) << " where " << want[0]
                       << ", " << want[1] << ", " << want[2] << " was expected";
        return ::testing::AssertionSuccess();
    }

    std::optional<hgexNewVideo> video;
};

TEST_F(VideoOnDeviceTest, ARestartedOrReplacedClipShowsItsOwnFrames)
{
    WriteClip("rgb.ogv", {kRed, kGreen, kBlue});
    WriteClip("other.ogv", {kYellow, kRed});
    video.emplace();

    Play("rgb.ogv");
    EXPECT_TRUE(Shows(0.0f, kRed));
    EXPECT_TRUE(Shows(kFrameTime, kGreen));
    EXPECT_TRUE(Shows(kFrameTime, kBlue));

    // Restarted, as the scene object's Play(false) does: closed, then opened again with a new texture.
    Play("rgb.ogv");
    EXPECT_TRUE(Shows(0.0f, kRed));
    EXPECT_TRUE(Shows(kFrameTime, kGreen));

    // Given another clip.
    Play("other.ogv");
    EXPECT_TRUE(Shows(0.0f, kYellow));
    EXPECT_TRUE(Shows(kFrameTime, kRed));
}

} // namespace
