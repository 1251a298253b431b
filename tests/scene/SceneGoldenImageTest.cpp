// A scene document inside a password-protected pack with every visual scene-object type (a plain and an instance
// sprite, an animation, a texture scroll, a visualised spline, a fitted text, a tooltip past its opening and a
// turned layer with children), loaded through LoadSceneObjects, updated a fixed number of ticks and drawn through
// the render manager and the OpenGL driver (under Xvfb with Mesa's software rasterizer); compared with
// tests/scene/golden/scene.png, and drawn again after the scene was saved and loaded back, which must give the
// same picture.
// Tolerance: a pixel differs when any colour channel is more than 8 away from the golden's; up to 40 such pixels
// (glyph and rotated edges) are accepted. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the golden anew from what is
// drawn; look at it before committing.

#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "particles/ParticleResource.h"
#include "render/CPrimitiveRenderUnit.h"
#include "render/CRenderManager.h"
#include "render/RenderResources.h"
#include "render/hgexPrimitives.h"
#include "resources/DataSource.h"
#include "resources/DocumentIO.h"
#include "resources/FileHandler.h"
#include "resources/LibraryHandler.h"
#include "resources/LibraryLoader.h"
#include "resources/Loader.h"
#include "resources/ResourceManager.h"
#include "resources/StringTableHandler.h"
#include "resources/ZipWriter.h"
#include "scene/CGenericObjectHandler.h"
#include "scene/CGenericObjectHandlerManager.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"
#include "scene/CSimpleTooltip.h"
#include "scene/SceneDocument.h"
#include "tests/resources/TestPng.h"
#include "tests/support/LibraryLoading.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gl/GoldenWindow.h"
#include "text/FontResource.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace
{

using TestSupport::CountDifferences;
using TestSupport::Frame;

// Passed only to ExpectGolden at the end; the save-and-load comparison uses a tolerance of 0, so
// these two loosen only the golden check.
constexpr int kChannelTolerance = 8;
constexpr int kPixelsAllowed = 40;
// The window is opened at this size and the test asserts the captured width equals kWidth, so the
// golden picture must be 256 x 192.
constexpr uint32_t kWidth = 256, kHeight = 192;
// The tip animation has 16 frames at 12 fps, forward and not looping, which is about 1.33 s; 48
// steps of 1/30 s give it time to reach its last frame.
constexpr int kTicks = 48; // 1.6 s at 30 ticks per second: the tooltip is past its opening frames
// The same string encrypts each pack entry in SetUp and mounts the pack afterwards.
const char* const kPackPassword = "ledger-scene";

/// A width x height RGBA picture from a pixel function.
template <class Pixel> std::string Picture(uint32_t width, uint32_t height, Pixel pixel)
{
    // Four bytes per pixel; width is widened to size_t before multiplying. For example, 384 x 24
    // gives 36864 bytes.
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    // Rows run top to bottom and each pixel starts at (y * width + x) * 4. In a 128-wide picture,
    // pixel (3, 2) starts at byte 1036.
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            pixel(x, y, &pixels[(size_t(y) * width + x) * 4]);
    // The pixel function has already filled all four bytes of every pixel in place, so the buffer
    // is encoded as it stands.
    return TestPng::Encode(width, height, 6, pixels);
}

/// Four 32 x 32 frames side by side, each a hue of its own with a white bar as long as its index + 1 and
/// transparent corners.
std::string SheetPng()
{
    // One RGB hue per 32 px frame, picked by x / 32.
    static const uint8_t hues[4][3] = {{230, 60, 60}, {230, 160, 40}, {80, 200, 80}, {70, 90, 230}};
    return Picture(128, 32, [](uint32_t x, uint32_t y, uint8_t* p) {
        const uint32_t frame = x / 32, fx = x % 32;
        // 5 x 5 squares in each frame's corners: columns 0..4 or 27..31 and rows 0..4 or 27..31
        // get alpha 0.
        const bool corner = (fx < 5 || fx > 26) && (y < 5 || y > 26);
        // The bar covers rows 22..26, from column 3 up to 3 + (frame + 1) * 6. Frame 0 gets
        // columns 3..8 (6 px) and frame 3 gets 3..26 (24 px), so the bar length shows which frame
        // is drawn.
        const bool bar = y >= 22 && y < 27 && fx >= 3 && fx < 3 + (frame + 1) * 6;
        for (int c = 0; c < 3; ++c)
            p[c] = bar ? 255 : hues[frame][c];
        p[3] = corner ? 0 : 255;
    });
}

/// Diagonal stripes on a 128 x 32 image, for the texture scroll.
std::string StripPng()
{
    return Picture(128, 32, [](uint32_t x, uint32_t y, uint8_t* p) {
        // Stripes are 8 px wide along x + y: (0,0) is dark, (8,0) is light, (4,4) is light.
        const bool dark = ((x + y) / 8) % 2 == 0;
        p[0] = dark ? 40 : 200;
        p[1] = dark ? 120 : 220;
        p[2] = dark ? 160 : 90;
        p[3] = 255;
    });
}

/// Sixteen 24 x 24 frames of a growing amber disc, for the tooltip.
std::string TipPng()
{
    return Picture(384, 24, [](uint32_t x, uint32_t y, uint8_t* p) {
        // Each 24 px frame is centred at (12,12); dx and dy are the offsets from that centre.
        const int frame = int(x / 24), dx = int(x % 24) - 12, dy = int(y) - 12;
        // Integer radius: frame 0 gives 3, frame 8 gives 3 + 72/16 = 7, and frame 15 gives 3 +
        // 135/16 = 11, which still fits inside 24 px.
        const int radius = 3 + frame * 9 / 16;
        const bool inside = dx * dx + dy * dy <= radius * radius;
        // The colour is the same everywhere; only alpha marks the disc.
        p[0] = 240, p[1] = 190, p[2] = 60;
        p[3] = inside ? 255 : 0;
    });
}

// Filenames are paths inside the pack built in SetUp. The badge sprite cuts the sheet's second
// frame (x 32..63), so it shows the orange hue with a 12 px bar.
const char* const kLibrary = R"(<resources>
  <resource type="texture" name="sheet"><param name="filename" value="art/sheet.png"/></resource>
  <resource type="texture" name="strip-texture"><param name="filename" value="art/strip.png"/></resource>
  <resource type="texture" name="tip-texture"><param name="filename" value="art/tip.png"/></resource>
  <resource type="sprite" name="badge">
    <param name="texture" value="sheet"/><param name="rect" value="32 0 32 32"/><param name="hotspot" value="16 16"/>
  </resource>
  <resource type="animation" name="walk">
    <param name="texture" value="sheet"/><param name="rect" value="0 0 32 32"/><param name="frames" value="4"/>
    <param name="fps" value="4"/><param name="hotspot" value="16 16"/>
  </resource>
  <resource type="sprite" name="strip"><param name="texture" value="strip-texture"/><param name="rect" value="0 0 64 24"/></resource>
  <resource type="animation" name="tip">
    <param name="texture" value="tip-texture"/><param name="rect" value="0 0 24 24"/><param name="frames" value="16"/>
    <param name="fps" value="12"/><param name="hotspot" value="12 12"/><param name="mode" value="FORWARD,NOLOOP"/>
  </resource>
  <resource type="fontx" name="body"><param name="filename" value="fonts/sans.ttf"/><param name="size" value="14"/></resource>
  <resource type="fontx" name="SimpleTooltipFont">
    <param name="filename" value="fonts/sans.ttf"/><param name="size" value="11"/><param name="color" value="1 1 0.6 1"/>
  </resource>
  <resource type="stringtable" name="simple-tooltip-strings"><param name="filename" value="text/tips.txt"/></resource>
</resources>)";

// Eight top-level objects plus the layer's two children make the ten objects Play expects in the
// registry. Child transforms and the label's relative rect are set against the turned layer.
const char* const kScene = R"(<location>
  <!-- a plain sprite and a tinted private copy, turned and scaled -->
  <sceneObject type="sceneobject/sprite" name="plain">
    <param name="transform" value="28 28"/><param name="deftransform" value="0"/><param name="sprite" value="badge"/>
  </sceneObject>
  <sceneObject type="sceneobject/sprite" name="copy">
    <param name="transform" value="76 30 20 1.25"/><param name="defparams" value="0"/><param name="deftransform" value="0"/>
    <param name="color" value="0.5 1 0.8 1"/><param name="instance" value="1"/><param name="sprite" value="badge"/>
  </sceneObject>
  <sceneObject type="sceneobject/animation" name="walker">
    <param name="transform" value="124 28"/><param name="deftransform" value="0"/><param name="animation" value="walk"/>
  </sceneObject>
  <sceneObject type="sceneobject/animation/texture" name="scroll">
    <param name="transform" value="170 14"/><param name="deftransform" value="0"/><param name="sprite" value="strip"/>
    <param name="angle" value="30"/><param name="speed" value="40"/>
  </sceneObject>
  <sceneObject type="sceneobject/spline" name="path">
    <param name="visualize" value="1"/><param name="color" value="1 0.9 0.2 1"/>
    <param name="spline"><param name="points" type="array">
      <param type="float2" value="12 180"/><param type="float2" value="60 140"/>
      <param type="float2" value="100 176"/><param type="float2" value="140 150"/>
    </param></param>
  </sceneObject>
  <sceneObject type="sceneobject/text" name="title">
    <param name="font" value="body"/><param name="rect" value="8 60 110 24"/><param name="fit" value="1"/>
    <param name="color" value="0.9 0.95 1 1"/><param name="text" value="Brindlemoor Ledgerwyn"/>
    <param name="text-align" value="CENTER MIDDLE"/>
  </sceneObject>
  <sceneObject type="sceneobject/simpletooltip" name="tip">
    <param name="animation" value="tip"/><param name="position" value="200 120"/><param name="text" value="look"/>
    <param name="textPos" value="-30 14 84 30"/>
  </sceneObject>
  <sceneObject type="sceneobject/layer" name="group">
    <param name="transform" value="40 100 -15"/><param name="color" value="1 0.6 0.6 1"/>
    <sceneObject type="sceneobject/sprite" name="left">
      <param name="deftransform" value="0"/><param name="transform" value="0 0"/><param name="sprite" value="badge"/>
    </sceneObject>
    <sceneObject type="sceneobject/text" name="label">
      <param name="font" value="body"/><param name="rect" value="24 -10 80 20"/><param name="relative" value="1"/>
      <param name="text" value="layered"/>
    </sceneObject>
  </sceneObject>
</location>)";

// SetUp builds and mounts the encrypted pack, registers the resource handlers, opens the window
// and loads the library. Each Play then starts a fresh scene context, and TearDown dismantles the
// singletons again.
class SceneGoldenImageTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Without a display the whole test is skipped rather than failed.
        if (!TestSupport::GoldenWindow::HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        // A real TrueType file from the system goes into the pack, because both fonts in the
        // library point at fonts/sans.ttf.
        const std::string face = TestSupport::ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        ASSERT_FALSE(face.empty()) << "fonts-dejavu-core is not installed";
        // Every entry uses the same password options, so the whole pack is encrypted.
        FileSystem::ZipWriter pack;
        FileSystem::ZipWriter::EntryOptions secret;
        secret.password = kPackPassword;
        ASSERT_TRUE(pack.AddFile("art/sheet.png", SheetPng(), secret));
        ASSERT_TRUE(pack.AddFile("art/strip.png", StripPng(), secret));
        ASSERT_TRUE(pack.AddFile("art/tip.png", TipPng(), secret));
        ASSERT_TRUE(pack.AddFile("fonts/sans.ttf", face, secret));
        ASSERT_TRUE(pack.AddFile("text/tips.txt", "[STRINGS]\nlook = \"Something glints here\"\n", secret));
        ASSERT_TRUE(pack.AddFile("library.xml", kLibrary, secret));
        ASSERT_TRUE(pack.AddFile("scenes/hall.xml", kScene, secret));
        ASSERT_TRUE(pack.Save(folder / "content.pak"));

        // The data source singleton is destroyed first, so the pack mounts into a new instance.
        DataSource::DestroyInstance();
        ASSERT_TRUE(DataSource::Instance()->MountPack((folder / "content.pak").c_str(), kPackPassword));
        // Handlers are registered before the library is loaded at the end of SetUp, since the
        // library names texture, sprite, animation, font and string-table resources.
        Resources::InitTypeTable();
        Resources::RegisterHandler(new Resources::RawHandler());
        Resources::RegisterHandler(new Resources::DocumentHandler());
        Resources::RegisterHandler(new Resources::LibraryHandler());
        Resources::RegisterHandler(new Resources::StringTableHandler());
        RegisterRenderResourceHandlers();
        RegisterFontResourceHandlers();
        RegisterParticleResourceHandlers();

        // The device must exist before LoadAndPublishLibrary, which runs after it here; the
        // captured frame comes from this device.
        window.Open(settings, kWidth, kHeight);
        device = window.MakeActiveDevice();
        ASSERT_NE(device, nullptr);
        TestSupport::LoadAndPublishLibrary("library.xml");
        // Creates the scene manager singleton so Play and TearDown find one.
        CSceneManager::Instance();
    }

    void TearDown() override
    {
        // Singletons are torn down scene first, then render, then resources, then the data source,
        // with the window closed last.
        CSceneManager::DestroyInstance();
        CSceneObjectHandlerManager::DestroyInstance();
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

    /// Loads the scene of `document` into a fresh context, shows the tooltip, runs the ticks and draws a frame.
    Frame Play(const TiXmlDocument& document)
    {
        // A new context replaces the previous scene, so the second Play does not draw on top of
        // the objects from the first.
        CSceneManager::Instance()->CreateContext();
        EXPECT_TRUE(LoadSceneObjects(SceneObjectElements(document.RootElement())));
        CSceneObjectManager* registry = CSceneManager::Instance()->GetObjectManager();
        EXPECT_EQ(registry->GetObjects().size(), 10u);
        // If no object named tip exists, or it is not a CSimpleTooltip, Show is skipped and the
        // picture will not match the golden.
        if (auto* tip = dynamic_cast<CSimpleTooltip*>(registry->FindByName(Name("tip"))))
            tip->Show();
        // 48 fixed steps of 1/30 s keep animation and scroll positions the same from run to run.
        for (int tick = 0; tick < kTicks; ++tick)
            CSceneManager::Instance()->Update(1.0f / 30.0f);
        // Render is called only between Attach and Detach of the primitive render unit.
        EXPECT_TRUE(CPrimitiveRenderUnit::Instance()->Attach());
        CRenderManager::Instance()->Render();
        CPrimitiveRenderUnit::Instance()->Detach();
        return TestSupport::CaptureFrame(*device);
    }

    TestSupport::TempFolder folder;
    TestSupport::GoldenWindow window;
    GraphicsSettings settings;
    CSDLDirect3D9Device* device = nullptr; // owned by the device registry
};

TEST_F(SceneGoldenImageTest, EveryVisualTypeMatchesGoldenBeforeAndAfterSaving)
{
    // Loaded from the mounted pack, so the document comes through the same encrypted path as the
    // textures.
    TiXmlDocument stock;
    ASSERT_TRUE(LoadDocument(stock, "scenes/hall.xml"));
    const Frame frame = Play(stock);
    ASSERT_EQ(frame.width, int(kWidth));

    TiXmlDocument saved;
    // Saves the scene that is live at this point, after the first Play's 48 steps; playing it
    // again must give a pixel-for-pixel equal frame (tolerance 0).
    ASSERT_TRUE(SaveSceneDocument(saved));
    const Frame again = Play(saved);
    EXPECT_EQ(CountDifferences(frame, again, 0), 0) << "the saved scene draws another picture";

    // Only the first frame is checked against the golden; the equality above carries the result
    // over to the saved scene.
    TestSupport::ExpectGolden(frame, "tests/scene/golden/scene.png", kChannelTolerance, kPixelsAllowed);
}

} // namespace
