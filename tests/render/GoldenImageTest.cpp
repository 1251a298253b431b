// A sprite-sheet animation grid, sprites and the primitive shapes, loaded from a resource library inside a
// password-protected pack and drawn through the render manager and the OpenGL driver (under Xvfb with Mesa's
// software rasterizer), compared with tests/render/golden/sheet.png.
// Tolerance: a pixel differs when any colour channel is more than 8 away from the golden's; up to 20 such
// pixels (rasterisation of rotated edges) are accepted. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the golden
// anew from what is drawn; look at it before committing.

#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "render/CPrimitiveRenderUnit.h"
#include "render/CRenderManager.h"
#include "render/RenderResources.h"
#include "render/SpriteResource.h"
#include "render/hgexPrimitives.h"
#include "resources/DataSource.h"
#include "resources/FileHandler.h"
#include "resources/LibraryHandler.h"
#include "resources/LibraryLoader.h"
#include "resources/Loader.h"
#include "resources/ResourceManager.h"
#include "resources/ZipWriter.h"
#include "tests/resources/TestPng.h"
#include "tests/support/LibraryLoading.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gl/GoldenWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

constexpr int kChannelTolerance = 8;
constexpr int kPixelsAllowed = 20;
// The window and the captured frame are 200 x 150. Every position drawn below, such as the wire
// frame 2 pixels in from each edge, fits inside it.
constexpr uint32_t kWidth = 200, kHeight = 150;
// The same password protects each entry written into the pack in SetUp and is handed to MountPack,
// so the two stay in step.
const char* const kPackPassword = "ledger-test";

/// A 128 x 64 sheet of eight 32 x 32 frames: each a hue of its own with a bar as long as its index + 1,
/// and transparent corners to show the alpha blending.
std::string SheetPng()
{
    const uint32_t width = 128, height = 64;
    // Four bytes per pixel, red, green, blue then alpha as the loop fills them: 128 * 64 * 4 =
    // 32768 bytes.
    std::vector<uint8_t> pixels(width * height * 4);
    static const uint8_t hues[8][3] = {{230, 60, 60},  {230, 160, 40}, {220, 220, 50}, {80, 200, 80},
                                       {50, 190, 200}, {70, 90, 230},  {160, 80, 220}, {230, 110, 180}};
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            // Frames are numbered along the top row, then the bottom. Pixel (70, 40) lies in frame
            // (40 / 32) * 4 + 70 / 32 = 6, at fx = 6, fy = 8 inside it.
            const uint32_t frame = (y / 32) * 4 + x / 32, fx = x % 32, fy = y % 32;
            uint8_t* p = &pixels[(y * width + x) * 4];
            // A corner is a 6 x 6 square where both fx and fy are 0 to 5 or 26 to 31.
            const bool corner = (fx < 6 || fx > 25) && (fy < 6 || fy > 25);
            // The white bar covers rows 22 to 26 and grows three pixels per frame: frame 0 spans
            // columns 3 to 5 and frame 7 columns 3 to 26, so each frame shows its index in the
            // golden.
            const bool bar = fy >= 22 && fy < 27 && fx >= 3 && fx < 3 + (frame + 1) * 3;
            for (int c = 0; c < 3; ++c)
                p[c] = bar ? 255 : hues[frame][c];
            p[3] = corner ? 0 : 255;
        }
    return TestPng::Encode(width, height, 6, pixels);
}

// Rects are in sheet pixels, so by SheetPng's numbering "badge" at (32, 0) is frame 1 and "tail"
// at (64, 32) starts at frame 6. "walk" runs eight frames at 10 per second, which the update times
// in SheetView rely on.
const char* const kLibrary = R"(<resources>
  <resource type="texture" name="sheet"><param name="filename" value="art/sheet.png"/></resource>
  <resource type="animation" name="walk">
    <param name="texture" value="sheet"/>
    <param name="rect" value="0 0 32 32"/>
    <param name="frames" value="8"/>
    <param name="fps" value="10"/>
    <param name="hotspot" value="0.5 0.5"/>
  </resource>
  <resource type="animation" name="tail">
    <param name="texture" value="sheet"/>
    <param name="rect" value="64 32 32 32"/>
    <param name="frames" value="2"/>
    <param name="mode" value="REVERSE"/>
  </resource>
  <resource type="sprite" name="badge">
    <param name="texture" value="sheet"/>
    <param name="rect" value="32 0 32 32"/>
    <param name="hotspot" value="16 16"/>
    <param name="flip" value="1 0"/>
    <param name="color" value="1 1 1 0.5"/>
  </resource>
</resources>)";

// Draws the sheet's frames in a grid, a played animation and a turned, half-transparent sprite.
class SheetView : public CDisplayObject
{
  public:
    void Render() override
    {
        hgeAnimation* walk = Resources::GetAnimation(ResourceName("walk"));
        hgeAnimation* tail = Resources::GetAnimation(ResourceName("tail"));
        hgeSprite* badge = Resources::GetSprite(ResourceName("badge"));
        // If any resource is missing, for instance because the library was not published, the view
        // draws nothing and only the shapes reach the capture.
        if (!walk || !tail || !badge)
            return;
        // Four columns 40 pixels apart from (24, 24), two rows: frame 5 is drawn at (64, 64).
        for (int32_t frame = 0; frame < 8; ++frame)
        {
            walk->SetFrame(frame);
            walk->Draw(24.0f + float(frame % 4) * 40.0f, 24.0f + float(frame / 4) * 40.0f);
        }
        // Played: the clock starts, then three frame times pass.
        walk->Play();
        walk->Update(0.0f);
        // At 10 frames per second three frames take 0.3 s, and the small margin keeps float
        // rounding from leaving the total just short of the third frame.
        walk->Update(0.3001f);
        walk->DrawTransformed(40.0f, 110.0f, 0.0f, 1.5f);
        tail->Play();
        tail->DrawTransformed(100.0f, 110.0f, 0.0f, 1.0f, 1.5f);
        // Turned by pi / 6 and scaled by 1.25; the flip and half alpha come from the "badge" entry
        // in kLibrary.
        badge->DrawTransformed(170.0f, 30.0f, float(M_PI / 6), 1.25f);
    }
};

class GoldenImageTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!TestSupport::GoldenWindow::HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        FileSystem::ZipWriter pack;
        FileSystem::ZipWriter::EntryOptions secret;
        secret.password = kPackPassword;
        ASSERT_TRUE(pack.AddFile("art/sheet.png", SheetPng(), secret));
        ASSERT_TRUE(pack.AddFile("library.xml", kLibrary, secret));
        ASSERT_TRUE(pack.Save(folder.Path() + "/content.pak"));

        // Destroying first makes the mount go into a fresh data source rather than one left by an
        // earlier test in the same process.
        DataSource::DestroyInstance();
        ASSERT_TRUE(DataSource::Instance()->MountPack((folder.Path() + "/content.pak").c_str(), kPackPassword));
        Resources::InitTypeTable();
        Resources::RegisterHandler(new Resources::RawHandler());
        Resources::RegisterHandler(new Resources::DocumentHandler());
        Resources::RegisterHandler(new Resources::LibraryHandler());
        RegisterRenderResourceHandlers();

        window.Open(settings, kWidth, kHeight);
        // The device is made only once the window is open. The registry owns it, so the fixture
        // keeps a plain pointer.
        device = window.MakeActiveDevice();
        ASSERT_NE(device, nullptr);
    }

    void TearDown() override
    {
        // The render singletons go first, then the resource managers, handlers and data source.
        // The window closes last, after everything that draws into it.
        hgexPrimitives::CPrimitiveManager::DestroyInstance();
        CPrimitiveRenderUnit::DestroyInstance();
        CRenderManager::DestroyInstance();
        Resources::Library::Manager::DestroyInstance();
        Resources::Loader::DestroyInstance();
        Resources::Shutdown();
        Resources::UnregisterHandlers();
        DataSource::DestroyInstance();
        window.Close();
    }

    // Adds five primitives: a filled rectangle turned about its centre, a wire frame round the
    // window, a filled circle, a wire triangle and an arrow. The primitive render unit draws them
    // during Render.
    static void AddShapes()
    {
        using namespace hgexPrimitives;
        CPrimitiveManager* primitives = CPrimitiveManager::Instance();
        auto* rect = new CRectPrimitive();
        // The box is centred on the origin, so the transform puts its centre at (165, 80) and
        // turns it 0.3 about that centre.
        rect->SetBox(Box2<float>(-15, -10, 15, 10));
        rect->SetColor(0xC0FF8020u);
        EX::Transform placed(165, 80);
        placed.SetRotation(0.3f);
        rect->SetTransform(placed);
        primitives->Add(rect);

        auto* frame = new CRectPrimitive();
        frame->SetBox(Box2<float>(2, 2, 198, 148));
        frame->SetWireframe(true);
        frame->SetColor(0xFFFFFFFFu);
        primitives->Add(frame);

        auto* circle = new CCirclePrimitive();
        circle->SetRadius(14);
        circle->SetSegments(24);
        circle->SetColor(0x8040C0FFu);
        circle->SetTransform(EX::Transform(150, 120));
        primitives->Add(circle);

        auto* convex = new CConvexPrimitive();
        convex->SetPoints({{0, -12}, {12, 8}, {-12, 8}});
        convex->SetWireframe(true);
        convex->SetColor(0xFFFFFF40u);
        convex->SetTransform(EX::Transform(185, 120));
        primitives->Add(convex);

        auto* arrow = new CArrowPrimitive();
        arrow->SetStart({120, 55});
        arrow->SetEnd({190, 55});
        arrow->SetHeadLength(10);
        arrow->SetColor(0xFF40FF40u);
        primitives->Add(arrow);
    }

    TestSupport::TempFolder folder;
    TestSupport::GoldenWindow window;
    GraphicsSettings settings;
    CSDLDirect3D9Device* device = nullptr; // owned by the device registry
};

TEST_F(GoldenImageTest, AnimationGridSpritesAndShapesMatchGolden)
{
    // The library is loaded only after SetUp has mounted the pack and registered the handlers, and
    // before SheetView looks up its resources.
    TestSupport::LoadAndPublishLibrary("library.xml");
    AddShapes();
    SheetView view;
    ASSERT_TRUE(view.Attach());
    ASSERT_TRUE(CPrimitiveRenderUnit::Instance()->Attach());
    // One frame draws both attached parts; they are detached before the capture is compared with
    // sheet.png.
    CRenderManager::Instance()->Render();
    view.Detach();
    CPrimitiveRenderUnit::Instance()->Detach();

    TestSupport::ExpectGolden(TestSupport::CaptureFrame(*device), "tests/render/golden/sheet.png", kChannelTolerance,
                              kPixelsAllowed);
}

} // namespace
