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

    /// Runs the video manager (`seconds` on, then without time) until one more frame reached the texture.
    static ::testing::AssertionResult Advance(float seconds)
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
        return ::testing::AssertionSuccess();
    }

    /// Advances to the next frame, draws the sprite alone on black and checks the colour (0xRRGGBB) at the
    /// picture's centre.
    ::testing::AssertionResult Shows(float seconds, uint32_t rgb)
    {
        if (::testing::AssertionResult advanced = Advance(seconds); !advanced)
            return advanced;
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

    /// Draws the sprite over a grey background at (x, y), with the video's own drawing or as a plain sprite, and
    /// returns the presented frame; `blended` tells whether the draw had blending on.
    TestSupport::Frame DrawOnGrey(float x, float y, bool asPlainSprite, bool& blended)
    {
        if (!device->BeginScene(-1))
            return {};
        device->Clear(0xFF607080);
        if (asPlainSprite)
            static_cast<hgeSprite&>(*video).Draw(x, y);
        else
            video->Draw(x, y);
        blended = device->Driver().GetRenderState(GL::RenderState::AlphaBlendEnable) != 0;
        device->EndScene();
        return Capture();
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

TEST_F(VideoOnDeviceTest, AShownFrameDrawsTheSamePixelsAsTheSpriteWouldOverAnyBackground)
{
    // Red and green ramps, so that a different sampling or mixing shows; no blue, so that grey seen through the
    // frame shows in the blue channel.
    ClipWriter::Options options;
    options.width = kClipWidth;
    options.height = kClipHeight;
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(ClipWriter::Write(
        options, 2,
        [](int32_t, std::vector<uint8_t>& rgba) {
            for (int32_t y = 0; y < kClipHeight; ++y)
                for (int32_t x = 0; x < kClipWidth; ++x)
                {
                    uint8_t* p = &rgba[(size_t(y) * kClipWidth + size_t(x)) * 4];
                    p[0] = uint8_t(x * 4);
                    p[1] = uint8_t(y * 5);
                    p[2] = 0;
                    p[3] = 0xFF;
                }
        },
        bytes, error))
        << error;
    TestSupport::WriteFile(folder.Path() + "/ramp.ogv", std::string(bytes.begin(), bytes.end()));
    video.emplace();
    Play("ramp.ogv");
    ASSERT_TRUE(Advance(0.0f));

    struct Case
    {
        const char* what;
        uint32_t color;
        int32_t blend;
        float x, y;
    };
    const Case cases[] = {
        {"opaque, whole pixels", 0xFFFFFFFF, Graphics::BlendDefault, 3.0f, 2.0f},
        {"opaque, between pixels", 0xFFFFFFFF, Graphics::BlendDefault, 3.5f, 2.25f},
        {"tinted opaque", 0xFF80C0FF, Graphics::BlendDefault, 0.0f, 0.0f},
        {"translucent", 0x80FFFFFF, Graphics::BlendDefault, 0.0f, 0.0f},
        {"additive", 0xFFFFFFFF, Graphics::BlendDefault & ~Graphics::BlendAlphaBlend, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        video->SetColor(c.color);
        video->SetBlendMode(c.blend);
        bool blended = false, plainBlended = false;
        const TestSupport::Frame drawn = DrawOnGrey(c.x, c.y, false, blended),
                                 plain = DrawOnGrey(c.x, c.y, true, plainBlended);
        ASSERT_GE(drawn.width, kClipWidth + 4);
        ASSERT_EQ(drawn.rgba.size(), plain.rgba.size());
        EXPECT_TRUE(drawn.rgba == plain.rgba);
        // Only an opaque frame drops blending; translucent and additive frames still show the grey through.
        const bool greyThrough = c.blend != Graphics::BlendDefault || (c.color >> 24) != 0xFF;
        EXPECT_TRUE(plainBlended);
        EXPECT_EQ(greyThrough, blended);
        const uint8_t* centre =
            &drawn.rgba[(size_t(kClipHeight / 2) * size_t(drawn.width) + size_t(kClipWidth / 2)) * 4];
        EXPECT_EQ(greyThrough, centre[2] >= 32) << int(centre[0]) << ", " << int(centre[1]) << ", " << int(centre[2]);
    }
    video->SetColor(0xFFFFFFFF);
    video->SetBlendMode(Graphics::BlendDefault);
}

} // namespace
