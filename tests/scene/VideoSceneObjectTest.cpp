/*
 * Tests CVideoSceneObject against VideoFixture's recording device. Each test writes its clips into
 * the fixture's folder, loads objects through the "sceneobject/video" handler and plays them. It
 * then runs the video manager until a frame reaches a texture and inspects the quads one Render
 * hands to the device. The fixture sets an 800 x 600 display before the scene is created and
 * destroys the scene before the video fixture's own teardown. Tests cover play and stop,
 * fullscreen scaling, windowed placement and display state, keeping the last frame, and saving and
 * loading properties.
 */
#include "MediaFixture.h"
#include "devices/ColorPacking.h"
#include "media/VideoRecord.h"
#include "platform/video/Clip.h"
#include "scene/CVideoSceneObject.h"
#include "tests/media/VideoFixture.h"

#include <optional>

using namespace SceneTest;

namespace
{

// Video objects in a scene, drawing on the recording device (800 x 600 unless a test says otherwise) from
// clips made at test time.
class VideoSceneObjectTest : public VideoFixture
{
  protected:
    void SetUp() override
    {
        VideoFixture::SetUp();
        SetDisplay(800, 600);
        // The display mode is set before the scene exists, so fullscreen objects scale to 800 x
        // 600.
        scene.emplace();
    }
    void TearDown() override
    {
        // The scene and its objects go first, while the video fixture's state still exists.
        scene.reset();
        VideoFixture::TearDown();
    }

    void SetDisplay(uint32_t width, uint32_t height)
    {
        Graphics::DisplayMode mode;
        mode.width = width;
        mode.height = height;
        device->GetPresentation().SetDisplayMode(mode);
    }
    static CVideoSceneObject* Video(const std::string& params)
    {
        // Each object is loaded under the name "video"; null when loading fails.
        return MediaScene::Load<CVideoSceneObject>("sceneobject/video", params, "video");
    }
    /// Runs the video manager until the object's clip has a frame in its texture.
    static bool FirstFrame(CVideoSceneObject* video)
    {
        const VideoRecord* record = video->GetFrameSprite().GetRecord();
        // No record means the clip is not playing, giving false; a frame already shown needs no
        // update; otherwise the manager is run with a zero time step until the frame is uploaded.
        return record && (record->frameShown || UpdateUntilUploaded(record, 0.0f));
    }
    /// Draws the object once; the quads it handed to the device.
    std::vector<Graphics::Quad> Draw(CVideoSceneObject* video)
    {
        // Clearing first leaves only this Render's quads in the result.
        device->quads.clear();
        video->Render();
        return device->quads;
    }

    std::optional<MediaScene> scene;
};

TEST_F(VideoSceneObjectTest, PlayOpensTheClipAndStopClosesIt)
{
    TestSupport::WriteFile(folder.Path() + "/intro.ogv", Clip({0x102030, 0x203040, 0x304050}));
    CVideoSceneObject* video = Video(P("filepath", "intro.ogv"));
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->GetFrameSprite().GetRecord(), nullptr) << "nothing starts by itself";

    video->Play();
    const VideoRecord* record = video->GetFrameSprite().GetRecord();
    ASSERT_TRUE(record && record->clip);
    EXPECT_TRUE(record->playing);
    EXPECT_TRUE(video->IsRunning());
    video->Play(true);
    EXPECT_EQ(video->GetFrameSprite().GetRecord(), record) << "Play (true) on a running clip changes nothing";

    ASSERT_TRUE(FirstFrame(video));
    // One frame time moves the clip's time past 0, so the rewind by Play (false) can be seen.
    hgexVideoManager::Instance()->Update(kFrameTime);
    EXPECT_GT(record->clip->GetTime(), 0.0);
    video->Play(false);
    ASSERT_NE(video->GetFrameSprite().GetRecord(), nullptr);
    EXPECT_EQ(video->GetFrameSprite().GetRecord()->clip->GetTime(), 0.0) << "Play (false) starts from the beginning";

    // Stop drops the record, leaves the sprite's texture at -1 and frees every device texture.
    video->Stop();
    EXPECT_EQ(video->GetFrameSprite().GetRecord(), nullptr);
    EXPECT_EQ(video->GetFrameSprite().GetTexture(), -1);
    EXPECT_EQ(device->liveTextures, 0);

    video->Play();
    video->SetFilePath("");
    video->Play();
    EXPECT_EQ(video->GetFrameSprite().GetRecord(), nullptr) << "an empty file path only stops";

    video->SetFilePath("intro.ogv");
    video->Play();
    // Unregistering a playing object must also free its texture.
    ASSERT_TRUE(CSceneManager::Instance()->GetObjectManager()->UnregisterObject(video));
    EXPECT_EQ(device->liveTextures, 0) << "leaving the scene stops the clip";
}

TEST_F(VideoSceneObjectTest, FullscreenScalesTheFrameToTheDisplay)
{
    // A frame larger than the display shrinks on that axis; proportional keeps the smaller scale and centres it.
    const float shrunk = 0.78125f, below = (600.0f - 600.0f * shrunk) * 0.5f;
    // The display is 800 x 600 and the transform 30 40 is ignored, so quads start at 0, 0 unless
    // centred. 640 x 360 proportional: min(800 / 640, 600 / 360) = 1.25, height 450, centred at
    // (600 - 450) / 2 = 75; without proportional the height fills 600 at 600 / 360. 1024 x 600:
    // 800 / 1024 = 0.78125, height 468.75, so below = 65.625.
    const struct
    {
        int32_t w, h;
        bool proportional, center;
        float x, y, sx, sy;
    } cases[] = {
        {640, 480, true, true, 0.0f, 0.0f, 1.25f, 1.25f},
        {640, 480, false, true, 0.0f, 0.0f, 1.25f, 1.25f},
        {400, 300, true, true, 0.0f, 0.0f, 2.0f, 2.0f},
        {640, 360, true, true, 0.0f, 75.0f, 1.25f, 1.25f},
        {640, 360, false, true, 0.0f, 0.0f, 1.25f, 600.0f / 360.0f},
        {640, 360, true, false, 0.0f, 0.0f, 1.25f, 1.25f},
        {1024, 768, true, true, 0.0f, 0.0f, shrunk, shrunk},
        {1024, 600, true, true, 0.0f, below, shrunk, shrunk},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + (c.proportional ? " proportional" : "") +
                     (c.center ? " centred" : ""));
        const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h) + ".ogv";
        // Each case writes its own file, named by its size.
        TestSupport::WriteFile(folder.Path() + "/" + name, Clip({0x808080}, c.w, c.h));
        CVideoSceneObject* video = Video(P("filepath", name.c_str()) + P("proportional", c.proportional ? "1" : "0") +
                                         P("center", c.center ? "1" : "0") + P("transform", "30 40 0"));
        ASSERT_NE(video, nullptr);
        video->Play();
        ASSERT_TRUE(FirstFrame(video));
        const std::vector<Graphics::Quad> quads = Draw(video);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].v[0].x, c.x, 1e-3);
        EXPECT_NEAR(quads[0].v[0].y, c.y, 1e-3);
        // v[2] is the corner opposite v[0], so these differences are the drawn width and height.
        EXPECT_NEAR(quads[0].v[2].x - quads[0].v[0].x, c.sx * float(c.w), 1e-2);
        EXPECT_NEAR(quads[0].v[2].y - quads[0].v[0].y, c.sy * float(c.h), 1e-2);
        // Each case's object is removed before the next is loaded.
        CSceneManager::Instance()->GetObjectManager()->RemoveObject(video);
    }
}

TEST_F(VideoSceneObjectTest, AWindowedVideoSitsOnTheObjectAndTakesItsDisplayState)
{
    TestSupport::WriteFile(folder.Path() + "/small.ogv", Clip({0x808080}, 64, 48));
    // Windowed, the frame sits at the transform's 30, 40 with its own 64 x 48 size, ending at 94,
    // 88; zorder, colour and blend mode go onto the quad.
    CVideoSceneObject* video = Video(P("filepath", "small.ogv") + P("fullscreen", "0") + P("transform", "30 40 0") +
                                     P("zorder", "0.25") + P("color", "1 0 0 0.5") + P("blendmode", "COLORADD"));
    ASSERT_NE(video, nullptr);
    video->Play();
    EXPECT_TRUE(Draw(video).empty()) << "nothing before the first frame reaches the texture";
    ASSERT_TRUE(FirstFrame(video));
    const std::vector<Graphics::Quad> quads = Draw(video);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].v[0].x, 30.0f);
    EXPECT_FLOAT_EQ(quads[0].v[0].y, 40.0f);
    EXPECT_FLOAT_EQ(quads[0].v[2].x, 94.0f);
    EXPECT_FLOAT_EQ(quads[0].v[2].y, 88.0f);
    EXPECT_EQ(quads[0].v[0].z, 0.25f);
    // The colour is packed into each vertex.
    EXPECT_EQ(quads[0].v[3].color, PackColor(Color(1, 0, 0, 0.5f)));
    EXPECT_EQ(quads[0].blend, video->GetBlendMode());
    EXPECT_EQ(quads[0].texture, video->GetFrameSprite().GetTexture());
    EXPECT_EQ(video->GetDimension().max.x, 64.0f);

    // New z and colour take effect on the next Draw.
    video->SetZ(0.75f);
    video->SetColor(Color(0, 1, 0, 1));
    EXPECT_EQ(Draw(video)[0].v[1].z, 0.75f);
    EXPECT_EQ(Draw(video)[0].v[1].color, PackColor(Color(0, 1, 0, 1)));
}

TEST_F(VideoSceneObjectTest, TheLastFrameStaysOnlyWhenAskedTo)
{
    // A two-frame clip, played once without view-last-frame and once with it.
    TestSupport::WriteFile(folder.Path() + "/short.ogv", Clip({0x102030, 0x405060}));
    for (bool keep : {false, true})
    {
        SCOPED_TRACE(keep ? "view-last-frame" : "without view-last-frame");
        CVideoSceneObject* video = Video(P("filepath", "short.ogv") + P("view-last-frame", keep ? "1" : "0"));
        ASSERT_NE(video, nullptr);
        video->Play();
        ASSERT_TRUE(FirstFrame(video));
        EXPECT_EQ(Draw(video).size(), 1u);
        // Runs until the next frame is uploaded, then until the clip ends.
        ASSERT_TRUE(UpdateUntilUploaded(video->GetFrameSprite().GetRecord(), kFrameTime));
        ASSERT_TRUE(UpdateUntilEnded(video->GetFrameSprite().GetRecord(), kFrameTime));
        EXPECT_FALSE(video->IsRunning());
        // Once ended the object no longer runs; its last frame is drawn only with view-last-frame.
        EXPECT_EQ(Draw(video).size(), keep ? 1u : 0u);
        video->Stop();
        EXPECT_TRUE(Draw(video).empty()) << "Stop ends it either way";
        CSceneManager::Instance()->GetObjectManager()->RemoveObject(video);
    }
}

TEST_F(VideoSceneObjectTest, PropertiesSurviveSavingAndLoading)
{
    CVideoSceneObject* video =
        Video(P("filepath", "movies/intro.ogv") + P("view-last-frame", "1") + P("fullscreen", "0") + P("center", "0") +
              P("proportional", "0") + P("zorder", "0.3") + P("render-layer", "overlay"));
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->GetFilePath(), "movies/intro.ogv");
    // The saved and reloaded texts must be equal, and the saved text must hold each given value,
    // zorder with six decimals.
    const auto [saved, reloaded] = RoundTrip("sceneobject/video", *video);
    EXPECT_EQ(saved, reloaded);
    for (const char* expected : {"name=\"filepath\" value=\"movies/intro.ogv\"", "name=\"view-last-frame\" value=\"1\"",
                                 "name=\"fullscreen\" value=\"0\"", "name=\"zorder\" value=\"0.300000\"",
                                 "name=\"render-layer\" value=\"overlay\""})
        EXPECT_NE(saved.find(expected), std::string::npos) << expected << " in " << saved;

    // Without the key the file path is left as it was.
    CVideoSceneObject* other = Video(P("fullscreen", "0"));
    ASSERT_NE(other, nullptr);
    other->SetFilePath("kept.ogv");
    // A document with only center: loading it onto an existing object applies center and leaves
    // the file path as set.
    auto document = ParseXml("<sceneObject>" + P("center", "0") + "</sceneObject>");
    ASSERT_TRUE(CSceneObjectHandlerManager::Instance()
                    ->FindHandler(Name("sceneobject/video"))
                    ->LoadProperties(document->RootElement(), other));
    EXPECT_EQ(other->GetFilePath(), "kept.ogv");
    EXPECT_FALSE(other->GetCenter());
}

} // namespace
