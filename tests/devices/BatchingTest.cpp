/*
 * Runs the rendering device against a recording back end and checks what it records. It covers how
 * quads, triangles and lines are gathered into batches and when a change of texture, blend or
 * primitive type cuts a batch. It also covers the scene lifecycle, recovery from a lost device,
 * display mode selection, the view and projection matrices, and the settings written back on
 * shutdown. The recorder keeps each draw it was asked for plus a text log of calls, and tests push
 * device statuses for it to report.
 */
#include "DeviceFixture.h"

#include "core/CQueueEventSource.h"
#include "core/CSystemEventManager.h"
#include "devices/PixelFormat.h"
#include "resources/CImage.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

TEST_F(RecordingDeviceTest, QuadsOfOneStateGoOutInFullBatches)
{
    Initialize();
    AddTexture(7);
    ASSERT_TRUE(device->BeginScene(-1));
    Graphics::Quad quad = MakeQuad(7);
    // One quad more than a batch holds: 2560 quads fill the first draw with 5120 triangles and the
    // last quad goes out alone.
    for (int i = 0; i < 2561; ++i)
        device->DrawQuad(&quad);
    device->EndScene();
    const auto& draws = recorder->Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].primitives, 2u * 2560u);
    EXPECT_EQ(draws[1].primitives, 2u);
    EXPECT_TRUE(draws[0].indexed);
    EXPECT_EQ(recorder->Count("Present"), 1u);
}

TEST_F(RecordingDeviceTest, AlternatingTexturesDrawEachQuadAlone)
{
    Initialize();
    AddTexture(1);
    // The second texture is 8 pixels wide and the first 4, which tells the draws apart below.
    AddTexture(2, 8);
    ASSERT_TRUE(device->BeginScene(-1));
    for (int i = 0; i < 6; ++i)
    {
        Graphics::Quad quad = MakeQuad(i % 2 ? 2 : 1);
        device->DrawQuad(&quad);
    }
    device->EndScene();
    const auto& draws = recorder->Draws();
    ASSERT_EQ(draws.size(), 6u);
    for (size_t i = 0; i < draws.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[i].primitives, 2u);
        ASSERT_NE(draws[i].texture, nullptr);
        EXPECT_EQ(draws[i].texture->Width(), i % 2 ? 8 : 4);
    }
}

TEST_F(RecordingDeviceTest, AHandleGivenANewTextureMidFrameIsBoundAnew)
{
    Initialize();
    AddTexture(5);
    ASSERT_TRUE(device->BeginScene(-1));
    Graphics::Quad quad = MakeQuad(5);
    device->DrawQuad(&quad);
    // Forgetting a handle the batch does not use leaves it open, so the first two quads still
    // share one draw.
    device->ForgetTexture(9); // not the texture in use: the batch goes on
    device->DrawQuad(&quad);
    // The texture is freed and its handle comes back for another one before anything else is drawn.
    device->ForgetTexture(5);
    const boost::intrusive_ptr<CTexture> old = textures[5]; // the recorded draw keeps no reference
    // The handle now names an 8-pixel texture, so the queued quads go out with the old one and the
    // next quad starts a second draw.
    AddTexture(5, 8);
    device->DrawQuad(&quad);
    device->EndScene();
    const auto& draws = recorder->Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].primitives, 4u) << "the quads queued before were drawn with the old texture";
    ASSERT_NE(draws[0].texture, nullptr);
    EXPECT_EQ(draws[0].texture->Width(), 4);
    ASSERT_NE(draws[1].texture, nullptr);
    EXPECT_EQ(draws[1].texture->Width(), 8);
}

TEST_F(RecordingDeviceTest, LineBetweenTrianglesFlushesTwice)
{
    Initialize();
    AddTexture(3);
    ASSERT_TRUE(device->BeginScene(-1));
    Graphics::Triple triple{};
    triple.texture = 3;
    triple.blend = Graphics::BlendDefault;
    device->DrawTriple(&triple);
    device->DrawTriple(&triple);
    // The line has another primitive type, so it closes the triangle batch before it and is closed
    // in turn by the next triangle, giving three draws.
    device->DrawLine(0, 0, 10, 10, 0xFFFFFFFF, 0.5f);
    device->DrawTriple(&triple);
    device->EndScene();
    const auto& draws = recorder->Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].type, GL::PrimitiveType::TriangleList);
    EXPECT_EQ(draws[0].primitives, 2u);
    EXPECT_EQ(draws[1].type, GL::PrimitiveType::LineList);
    EXPECT_EQ(draws[1].texture, nullptr); // lines are never textured
    EXPECT_EQ(draws[2].primitives, 1u);
    // The line carries its colour and depth to both ends.
    Graphics::Vertex v[2];
    // Vertices are copied out of the recorded bytes; the line ran from (0, 0) to (10, 10) in white
    // at depth 0.5.
    std::memcpy(v, draws[1].vertices.data(), sizeof(v));
    EXPECT_EQ(v[1].x, 10.0f);
    EXPECT_EQ(v[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(v[1].z, 0.5f);
}

TEST_F(RecordingDeviceTest, BlendChangesCutBatchesAndSetStates)
{
    Initialize();
    ASSERT_TRUE(device->BeginScene(-1));
    // Colour add, depth writing and no depth test together, each of which shows up as a render
    // state below.
    Graphics::Quad quad = MakeQuad(-1, Graphics::BlendColorAdd | Graphics::BlendZWrite | Graphics::BlendNoZTest);
    device->DrawQuad(&quad);
    device->EndScene();
    const auto& log = recorder->Log();
    auto has = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
    EXPECT_TRUE(has("SetRenderState ZEnable 0"));
    EXPECT_TRUE(has("SetRenderState AlphaBlendEnable 0"));
    EXPECT_TRUE(has("SetRenderState DestBlend 2")); // ONE
    EXPECT_TRUE(has("SetRenderState ZWriteEnable 1"));
    EXPECT_TRUE(has("SetRenderState ColorOp 7")); // ADD
}

TEST_F(RecordingDeviceTest, DirectBatchWritingCountsWhatWasWritten)
{
    Initialize();
    ASSERT_TRUE(device->BeginScene(-1));
    Graphics::Quad quad = MakeQuad(-1);
    device->DrawQuad(&quad);
    int32_t room = 0;
    Graphics::Vertex* v = device->BeginBatch(Graphics::PrimitiveQuads, -1, Graphics::BlendDefault, room);
    ASSERT_NE(v, nullptr);
    // The open batch holds one quad of 2560, leaving room for 2559 more on the same texture and
    // blend.
    EXPECT_EQ(room, 2559);
    v[0].x = 42.0f;
    // Three quads written directly join the one drawn before, so the single draw has four quads,
    // eight triangles; the quad written through v is the second, whose first vertex sits 4
    // vertices in.
    device->EndBatch(3);
    // A different type closes the open queue.
    Graphics::Vertex* lines = device->BeginBatch(Graphics::PrimitiveLines, -1, Graphics::BlendDefault, room);
    ASSERT_NE(lines, nullptr);
    // 5120 lines at two vertices each take as many vertices as 2560 quads at four each.
    EXPECT_EQ(room, 5120);
    // An unknown primitive type gets no pointer and no room.
    EXPECT_EQ(device->BeginBatch(7, -1, Graphics::BlendDefault, room), nullptr);
    EXPECT_EQ(room, 0);
    device->EndScene();
    // Nothing was ended into the line batch, and only the quad draw is recorded.
    ASSERT_EQ(recorder->Draws().size(), 1u);
    EXPECT_EQ(recorder->Draws()[0].primitives, 8u);
    Graphics::Vertex written;
    std::memcpy(&written, recorder->Draws()[0].vertices.data() + 4 * sizeof(Graphics::Vertex), sizeof(written));
    EXPECT_EQ(written.x, 42.0f);
}

TEST_F(RecordingDeviceTest, SecondBeginSceneIsRefused)
{
    Initialize();
    TestSupport::LogCapture capture;
    ASSERT_TRUE(device->BeginScene(-1));
    // A nested BeginScene is refused and logged, and the recorder sees only the two accepted ones.
    EXPECT_FALSE(device->BeginScene(-1));
    EXPECT_TRUE(capture.Contains("Scene is already being rendered"));
    device->EndScene();
    EXPECT_TRUE(device->BeginScene(-1));
    device->EndScene();
    EXPECT_EQ(recorder->Count("BeginScene"), 2u);
}

TEST_F(RecordingDeviceTest, DrawingOutsideASceneQueuesNothing)
{
    Initialize();
    Graphics::Quad quad = MakeQuad(-1);
    // Outside a scene DrawQuad is ignored, and BeginBatch returns nothing and sets the room to 0.
    device->DrawQuad(&quad);
    int32_t room = 5;
    EXPECT_EQ(device->BeginBatch(Graphics::PrimitiveQuads, -1, Graphics::BlendDefault, room), nullptr);
    EXPECT_EQ(room, 0);
    device->EndScene();
    EXPECT_TRUE(recorder->Draws().empty());
}

TEST_F(RecordingDeviceTest, LostDeviceIsResetAtBeginScene)
{
    Initialize();
    TestSupport::LogCapture capture;
    // The recorder reports a lost device at the next BeginScene; the device resets it and the
    // scene still begins.
    recorder->cooperativeLevels.push_back(GL::DeviceStatus::Lost);
    EXPECT_TRUE(device->BeginScene(-1));
    device->EndScene();
    EXPECT_TRUE(capture.Contains("Device lost"));
    EXPECT_EQ(recorder->Count("Reset "), 1u);

    // A failure status other than loss is not recovered: the scene is refused and the error
    // logged.
    recorder->cooperativeLevels.push_back(GL::DeviceStatus::Failed);
    EXPECT_FALSE(device->BeginScene(-1));
    EXPECT_TRUE(capture.Contains("Unknown error: 0x"));
}

TEST_F(RecordingDeviceTest, FailedResetLeavesNoSceneUntilALaterResetSucceeds)
{
    Initialize();
    TestSupport::LogCapture capture;
    recorder->failReset = true;
    recorder->cooperativeLevels.push_back(GL::DeviceStatus::Lost);
    // Three Reset calls in all: the failed one, the retry that also fails, and the one that
    // succeeds.
    EXPECT_FALSE(device->BeginScene(-1));
    EXPECT_TRUE(capture.Contains("Can't reset D3D device [0x"));
    // Each frame tries again while the device stays unreset.
    EXPECT_FALSE(device->BeginScene(-1));
    EXPECT_TRUE(capture.Contains("Device not reset"));
    recorder->failReset = false;
    EXPECT_TRUE(device->BeginScene(-1));
    device->EndScene();
    EXPECT_EQ(recorder->Count("Reset "), 3u);
}

TEST_F(RecordingDeviceTest, PresentIntervalChangePostsModeSwitchAndResetsWithVsync)
{
    CSystemEventManager::Instance();
    CCommonQueueEventSource* queue = CCommonQueueEventSource::Instance();
    // The event queue is a process-wide singleton, so events left by earlier tests are drained
    // first and the count below covers this test only.
    while (queue->GetQueuedCount() > 0)
    {
        SystemEvent* dropped = nullptr;
        queue->Poll(&dropped);
    }
    Initialize();
    // Changing the present interval does not reset at once; the next scene posts one display
    // change event instead.
    device->GetPresentation().SetPresentInterval(-1);
    ASSERT_TRUE(device->BeginScene(-1));
    device->EndScene();
    ASSERT_EQ(queue->GetQueuedCount(), 1u);
    SystemEvent* posted = nullptr;
    ASSERT_TRUE(queue->Poll(&posted));
    EXPECT_EQ(posted->type, SystemEventType::DisplayChange);
    EXPECT_EQ(posted->w0, 1);
    EXPECT_EQ(posted->flags, 0u);

    SystemEvent event = *posted;
    // Dispatching the event makes the device restart video and reset with the new interval, yet
    // the event itself is not marked handled.
    CSystemEventManager::Instance()->Dispatch(event);
    EXPECT_FALSE(event.IsHandled());
    EXPECT_EQ(recorder->Count("RestartVideo"), 1u);
    EXPECT_EQ(recorder->Count("SetVideoMode 800x600x32 flags=0x40000000"), 1u);
    EXPECT_EQ(recorder->Count("Reset 800x600 windowed interval=Default"), 1u);
    // The reset commits the change: the next frame asks for nothing more.
    ASSERT_TRUE(device->BeginScene(-1));
    device->EndScene();
    EXPECT_EQ(queue->GetQueuedCount(), 0u);

    // Full screen synchronises with interval ONE.
    recorder->ClearLog();
    device->GetPresentation().SetDisplayMode({false, 1024, 768, 32});
    ASSERT_TRUE(device->BeginScene(-1));
    device->EndScene();
    ASSERT_TRUE(queue->Poll(&posted));
    event = *posted;
    CSystemEventManager::Instance()->Dispatch(event);
    EXPECT_EQ(recorder->Count("SetVideoMode 1024x768x32 flags=0xC0000020"), 1u);
    EXPECT_EQ(recorder->Count("Reset 1024x768 fullscreen interval=One"), 1u);
}

TEST_F(RecordingDeviceTest, FullScreenSixteenBitsNeedsALowRankedFormat)
{
    TestSupport::LogCapture capture;
    settings.windowed = false;
    settings.width = 1024u;
    settings.height = 768u;
    settings.bitsPerPixel = 16u;
    recorder->modes = {{1024, 768, GL::Format::X8R8G8B8}, {1024, 768, GL::Format::R5G6B5}};
    EXPECT_FALSE(device->Initialize());
    EXPECT_TRUE(capture.Contains("Can't find appropriate full screen video mode"));

    // Modes are enumerated for the desktop's format only; a 16-bit desktop offers 16-bit formats.
    recorder->desktop.format = GL::Format::R5G6B5;
    recorder->modes = {{1024, 768, GL::Format::R5G6B5}};
    EXPECT_TRUE(device->Initialize());
    EXPECT_EQ(device->GetPresentation().GetDisplayMode().bitsPerPixel, 16u);
    EXPECT_TRUE(capture.Contains("Mode: 1024 x 768 x R5G6B5"));
}

TEST_F(RecordingDeviceTest, WindowedModeNeedsTheDesktopMode)
{
    TestSupport::LogCapture capture;
    // Without the desktop mode even a windowed device cannot start.
    recorder->desktopKnown = false;
    EXPECT_FALSE(device->Initialize());
    EXPECT_TRUE(capture.Contains("Can't determine desktop video mode"));
}

TEST_F(RecordingDeviceTest, InitializeLogsAndPushesTheConfiguredTests)
{
    TestSupport::LogCapture capture;
    // The configured predicates become the compare-function states below, and the alpha reference
    // 128.7 is written as 128.
    settings.zbuffer = {true, std::string("greater"), 1.0f};
    settings.alphatest = {true, std::string("less"), 128.7f};
    ASSERT_TRUE(device->Initialize());
    const auto& log = recorder->Log();
    auto has = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
    EXPECT_TRUE(has("SetRenderState ZFunc 5"));     // GREATER
    EXPECT_TRUE(has("SetRenderState AlphaFunc 2")); // LESS
    EXPECT_TRUE(has("SetRenderState AlphaRef 128"));
    EXPECT_TRUE(has("SetCaption \"Pellvane Application\" \"\""));
    EXPECT_TRUE(capture.Contains("Successfully set video mode: 800x600, 32bpp, flags = 0x40000000"));
    EXPECT_TRUE(capture.Contains("D3D Driver: recording"));
    EXPECT_TRUE(capture.Contains("Mode: 800 x 600 x X8R8G8B8"));
    EXPECT_EQ(GetPreferredChannelOrder(), 3);
}

TEST_F(RecordingDeviceTest, ClipRectTurnsScissorOnAndOff)
{
    Initialize();
    ASSERT_TRUE(device->BeginScene(-1));
    // The clip rectangle is given as position and size, but the scissor rectangle is written as
    // left, top, right, bottom, so (10, 20, 30, 40) becomes 10 20 40 60.
    device->SetClipRect(10, 20, 30, 40);
    // A zero width turns the scissor test off instead of setting a new rectangle.
    device->SetClipRect(0, 0, 0, 5);
    device->EndScene();
    const auto& log = recorder->Log();
    std::vector<std::string> scissor;
    for (const auto& line : log)
        if (line.find("Scissor") != std::string::npos)
            scissor.push_back(line);
    ASSERT_EQ(scissor.size(), 3u);
    EXPECT_EQ(scissor[0], "SetScissorRect 10 20 40 60");
    EXPECT_EQ(scissor[1], "SetRenderState ScissorTestEnable 1");
    EXPECT_EQ(scissor[2], "SetRenderState ScissorTestEnable 0");
}

TEST_F(RecordingDeviceTest, ViewTransform)
{
    Initialize();
    const GL::Matrix identity;
    // A zero horizontal scale leaves the view transform as identity, whatever the other arguments.
    device->SetViewTransform(100, 50, 7, 9, 1.0f, 0.0f, 3.0f);
    EXPECT_EQ(recorder->GetTransform(GL::Transform::View), identity);

    // A zero vertical scale takes the horizontal one; a point maps by translate, scale, rotate, translate.
    device->SetViewTransform(10, 20, 5, 6, float(M_PI / 2), 2.0f, 0.0f);
    const GL::Matrix& m = recorder->GetTransform(GL::Transform::View);
    float px = 11, py = 20; // (1, 0) from the centre, scaled to (2, 0), rotated by -90 degrees to (0, -2)
    // The point multiplies the matrix from the left as a row vector, so row 3 holds the
    // translation.
    float x = px * m.m[0][0] + py * m.m[1][0] + m.m[3][0];
    float y = px * m.m[0][1] + py * m.m[1][1] + m.m[3][1];
    // After the rotation the point is moved by the centre (10, 20) plus the shift (5, 6), so (0,
    // -2) lands at (15, 24).
    EXPECT_NEAR(x, 15.0f, 1e-4f);
    EXPECT_NEAR(y, 24.0f, 1e-4f);
}

TEST_F(RecordingDeviceTest, ProjectionMapsPixelsToTheirCentres)
{
    Initialize();
    const GL::Matrix& p = recorder->GetTransform(GL::Transform::Projection);
    auto project = [&](float x, float y) {
        return std::make_pair(x * p.m[0][0] + y * p.m[1][0] + p.m[3][0], x * p.m[0][1] + y * p.m[1][1] + p.m[3][1]);
    };
    // Pixel (0, 0) lands half a pixel inside the top-left corner; y grows downwards.
    auto [x0, y0] = project(0.0f, 0.0f);
    // With an 800 x 600 back buffer one pixel spans 2/800 in clip space, so half a pixel is 1/800;
    // the signs show both axes shifted by half a pixel and y flipped.
    EXPECT_NEAR(x0, -1.0f - 1.0f / 800.0f, 1e-5f);
    EXPECT_NEAR(y0, 1.0f + 1.0f / 600.0f, 1e-5f);
    auto [x1, y1] = project(800.0f, 600.0f);
    EXPECT_NEAR(x1, 1.0f - 1.0f / 800.0f, 1e-5f);
    EXPECT_NEAR(y1, -1.0f + 1.0f / 600.0f, 1e-5f);
}

TEST_F(RecordingDeviceTest, ShutdownWritesTheSettingsBack)
{
    // An unknown depth predicate is written back as "less", while its reference 0.5 is kept.
    settings.zbuffer = {true, std::string("no-such-predicate"), 0.5f};
    Initialize();
    device->GetPresentation().SetPresentInterval(-1);
    device->Shutdown();
    ASSERT_TRUE(settings.windowed && settings.width && settings.bitsPerPixel && settings.presentInterval);
    EXPECT_TRUE(*settings.windowed);
    EXPECT_EQ(*settings.width, 800u);
    EXPECT_EQ(*settings.bitsPerPixel, 32u);
    EXPECT_EQ(*settings.presentInterval, -1);
    EXPECT_EQ(*settings.zbuffer.predicate, "less");
    EXPECT_EQ(*settings.zbuffer.ref, 0.5f);
    // The alpha test predicate is written back as "greater-equal".
    EXPECT_EQ(*settings.alphatest.predicate, "greater-equal");
    EXPECT_EQ(recorder->Count("ReleaseDevice"), 1u);
}

TEST_F(RecordingDeviceTest, ClippingKeepsTheBlendModesZTestOff)
{
    Initialize();
    ASSERT_TRUE(device->BeginScene(-1));
    Graphics::Quad quad = MakeQuad(-1, Graphics::BlendDefault | Graphics::BlendNoZTest);
    device->DrawQuad(&quad);
    // The log is cleared once the first quad has set its states, so the counts below cover only
    // what the clip change and the second quad caused.
    recorder->ClearLog();
    device->SetClipRect(0, 0, 10, 10);
    device->DrawQuad(&quad);
    device->EndScene();
    // Changing the clip rectangle does not turn depth testing back on while the current blend
    // disables it.
    EXPECT_EQ(recorder->Count("SetRenderState ZEnable 1"), 0u);
    EXPECT_EQ(recorder->Count("SetRenderState ZEnable 0"), 1u);
}
