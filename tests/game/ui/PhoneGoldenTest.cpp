// The sample game's smartphone and cutscene dialogue drawn from the built pack through the render manager and the
// OpenGL driver (under Xvfb with Mesa's software rasterizer), over a plain evening scene:
// - tests/game/ui/golden/smartphone-history.png: the history with three entries, the completed one first and
//   selected;
// - tests/game/ui/golden/cutscene-dialog-switch.png: the "intro" dialogue half-way through its change of the left
//   character, the keeper's overlay fading over the archivist.
// Tolerance: a pixel differs when any colour channel is more than 8 away from the golden's; up to 80 such pixels
// (glyph and shape edges under another rasterisation) are accepted. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the
// goldens anew from what is drawn; look at them before committing.
#include "PhoneFixture.h"

#include "game/dialogues/uiCutsceneDialog.h"
#include "game/dialogues/uiSmartphone.h"
#include "render/CDisplayObject.h"
#include "render/CRenderManager.h"
#include "render/RenderCore.h"
#include "resources/FileInstance.h"
#include "tests/game/GoldenLayers.h"
#include "tests/support/gl/GoldenWindow.h"

#include <functional>

using namespace PhoneTest;

namespace
{

using GoldenDraw::Layer;
using GoldenDraw::Shade;

constexpr int kChannelTolerance = 8;
constexpr int kPixelsAllowed = 80;

// A drawing layer standing for one of the game's display objects.
/// One untextured quad shaded from its top colour to its bottom colour.
// A panelled room in lamplight, bright enough that the panels' dimming shows.
void DrawScene()
{
    Shade(0, 0, 1024, 560, 0xFF8A6A4Au, 0xFF5A4030u);
    Shade(0, 560, 1024, 768, 0xFF4A3020u, 0xFF2A1A10u);
    Shade(430, 220, 590, 560, 0xFF3A2818u, 0xFF2A1C10u);
}

class PhoneGoldenTest : public PhoneFixture
{
  protected:
    void SetUp() override
    {
        if (!TestSupport::GoldenWindow::HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        window.Open(windowSettings, 1024, 768);
        PhoneFixture::SetUp();
        glDevice = window.MakeActiveDevice();
        ASSERT_NE(glDevice, nullptr);
        LoadSampleLibraries();
        LoadSampleStorages();
    }
    void TearDown() override
    {
        if (!window.IsOpen())
            return;
        PhoneFixture::TearDown();
        CRenderManager::DestroyInstance();
        window.Close();
    }
    /// The scene, then the interface over it, compared with the golden.
    void ExpectFrame(const char* golden)
    {
        Layer scene(2, [] { DrawScene(); });
        Layer interface(5, [this] { toolkit->Render(); });
        ASSERT_TRUE(scene.Attach() && interface.Attach());
        CRenderManager::Instance()->Render();
        scene.Detach();
        interface.Detach();
        TestSupport::ExpectGolden(TestSupport::CaptureFrame(*glDevice), golden, kChannelTolerance, kPixelsAllowed);
    }

    TestSupport::GoldenWindow window;
    GraphicsSettings windowSettings;
    CSDLDirect3D9Device* glDevice = nullptr; // owned by the device registry
};

TEST_F(PhoneGoldenTest, TheHistoryWithACompletedTaskFirstMatchesGolden)
{
    auto* phone = new uiSmartphone();
    ASSERT_TRUE(Interfaces()->RegisterInterface(Name("smartphone"), phone));
    CSmartphoneModel* model = CSmartphoneModel::Instance();
    for (const char* task : {"light-the-lamp", "search-the-study", "find-the-loft-key"})
        model->AddTaskNote(task);
    model->CompleteTask("search-the-study");
    Pump();
    uiController::Instance()->ActivateInterface(Name("smartphone"));
    RunFor(0.5f);
    ASSERT_TRUE(phone->IsAttached());
    ASSERT_EQ(phone->GetShownTasks().size(), 3u);
    ASSERT_EQ(phone->GetShownTasks().front(), Name("search-the-study"));
    ExpectFrame("tests/game/ui/golden/smartphone-history.png");
}

TEST_F(PhoneGoldenTest, TheDialogueHalfWayThroughAChangeOfCharactersMatchesGolden)
{
    auto* panel = new uiCutsceneDialog();
    ASSERT_TRUE(Interfaces()->RegisterInterface(Name("cutscene-dialog"), panel));
    ASSERT_TRUE(CutsceneDialogSharedData::Instance()->Start("intro", "Note"));
    uiController::Instance()->ActivateInterface(Name("cutscene-dialog"));
    RunFor(1.2f);
    // The second cue keeps the characters; the third changes the left one under an overlay of the one before.
    Click(500, 300);
    RunFor(0.8f);
    Click(500, 300);
    RunFor(0.27f);
    int overlays = 0;
    for (xguiWidget* child = panel->GetRootWidget()->GetFirstChild(); child; child = child->GetNextSibling())
        overlays += child->GetZOrder() == 5 ? 1 : 0;
    ASSERT_EQ(overlays, 1);
    ExpectFrame("tests/game/ui/golden/cutscene-dialog-switch.png");
}

} // namespace
