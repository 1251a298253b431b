// The helper's strip drawn through the OpenGL driver under Xvfb, with the sample's strip picture and italic face,
// over a shaded scene, compared with tests/game/ui/golden/helper.png. Tolerance: a pixel differs when a channel is
// more than 8 away; up to 40 such pixels pass. BRINDLEMOOR_UPDATE_GOLDEN=1 writes the golden anew.
#include "core/Random.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "render/CDisplayObject.h"
#include "render/CRenderManager.h"
#include "render/RenderCore.h"
#include "tests/game/GoldenLayers.h"
#include "tests/game/ui/GameHintFixture.h"
#include "tests/support/LibraryLoading.h"
#include "tests/support/gl/GoldenWindow.h"

#include <functional>

namespace
{

using GoldenDraw::Layer;
using GoldenDraw::Shade;

using HintTest::Block;
using HintTest::Def;
using HintTest::P;
using HintTest::Stage;

// The window size, and so the size of the frame compared with the golden picture.
constexpr uint32_t kWidth = 1024, kHeight = 768;

class HintGoldenTest : public GameHintTest::GameHintFixture
{
  protected:
    void SetUp() override
    {
        // Skipping before anything opens leaves the window closed, which TearDown checks.
        if (!TestSupport::GoldenWindow::HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        // The window, and with it the graphics context, opens before the fixture's SetUp; the
        // device is taken from it afterwards.
        window.Open(settings, kWidth, kHeight);
        GameHintTest::GameHintFixture::SetUp();
        device = window.MakeActiveDevice();
        ASSERT_NE(device, nullptr);
        resources = std::make_unique<::UiTest::ResourceScope>();
        ::UiTest::ResourceScope::MountSamplePack();
    }
    void TearDown() override
    {
        // gtest still runs TearDown after a skip in SetUp; without an open window there is nothing
        // to tear down.
        if (!window.IsOpen())
            return;
        GameHintTest::GameHintFixture::TearDown();
        CRenderManager::DestroyInstance();
        resources.reset();
        // The window closes last, after the render manager and the resources that draw into it are
        // gone.
        window.Close();
    }

    TestSupport::GoldenWindow window;
    GraphicsSettings settings;
    CSDLDirect3D9Device* device = nullptr; // owned by the device registry
    std::unique_ptr<::UiTest::ResourceScope> resources;
};

TEST_F(HintGoldenTest, TheHelperStripOverASceneMatchesGolden)
{
    for (const char* library : {"libraries/lib-fonts.xml", "libraries/lib-ui.xml"})
        TestSupport::LoadAndPublishLibrary(library);
    // A fixed seed makes the random choices repeat from run to run, so the frame can match the
    // golden picture.
    Random::Seed(20120501);
    GameHints();
    Define(Def("hello",
               P("dispatcher", "name", "hint/dispatcher/helper") + P("spawner", "name", "default") +
                   Block("view", P("type", "name", "hint/helper/text") + P("font", "resource", "font-hint-helper") +
                                     P("text", "string", "A painting hung here once.")) +
                   Block("controller", Stage("appear", "timed", "1") + Stage("display", "infinite") +
                                           Stage("disappear", "immediate"))));
    Show("hint/dispatcher/helper", "hello");
    // Forty ticks of 1/30 s make 1.33 s, past the 1 s appear stage, and the infinite display stage
    // keeps the strip on screen.
    for (int tick = 0; tick < 40; ++tick)
    {
        Tick(1.0f / 30.0f);
        toolkit->Update(1.0f / 30.0f);
    }
    ASSERT_TRUE(GameHints().GetDispatcher(1)->GetCurrent());

    // The scene is two shaded bands; the upper one ends at y = 420.
    Layer scene(2, [] {
        Shade(0, 0, kWidth, 420, 0xFF5A7FC0u, 0xFFF0B070u);
        Shade(0, 420, kWidth, kHeight, 0xFF4E7434u, 0xFF2A4A1Eu);
    });
    Layer interface(5, [this] { toolkit->Render(); });
    ASSERT_TRUE(scene.Attach() && interface.Attach());
    CRenderManager::Instance()->Render();
    // Both layers are detached after the single frame has rendered and before that frame is
    // compared.
    scene.Detach();
    interface.Detach();
    TestSupport::ExpectGolden(TestSupport::CaptureFrame(*device), "tests/game/ui/golden/helper.png", 8, 40);
}

} // namespace
