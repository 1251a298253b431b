// The game's interface drawn from the sample game's built pack (its interface strings, fonts, dialog pictures and
// cursors) through the render manager and the OpenGL driver (under Xvfb with Mesa's software rasterizer), compared
// with tests/game/ui/golden/interface.png: a scene dimmed under the end-game question of the yes/no dialog, the
// pointer resting on the yes button with the eye of the examine action at its side, and a hint balloon anchored
// 14 pixels from the right edge, kept on the screen.
// Tolerance: a pixel differs when any colour channel is more than 8 away from the golden's; up to 60 such pixels
// (glyph and shape edges under another rasterisation) are accepted. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the
// golden anew from what is drawn; look at it before committing.
#include "UiFixture.h"

#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "game/interface/Balloon.h"
#include "game/interface/uiArrowCursor.h"
#include "game/interface/uiClockCursor.h"
#include "game/interface/uiLocalization.h"
#include "game/interface/uiYesNoDialog.h"
#include "game/screens/UiStartup.h"
#include "gui/CursorDefinitions.h"
#include "gui/xguiCursorController.h"
#include "render/CDisplayObject.h"
#include "render/CRenderManager.h"
#include "render/RenderCore.h"
#include "render/SpriteResource.h"
#include "resources/FileInstance.h"
#include "tests/game/GoldenLayers.h"
#include "tests/support/gl/GoldenWindow.h"
#include "text/FontResource.h"
#include "text/TextAlignment.h"
#include "text/hgexText.h"

#include <functional>

using namespace UiTest;

namespace
{

using GoldenDraw::Layer;
using GoldenDraw::Shade;

constexpr int kChannelTolerance = 8;
constexpr int kPixelsAllowed = 60;
constexpr uint32_t kWidth = 1024, kHeight = 768;

// A drawing layer standing for one of the game's display objects.
/// One untextured quad with a colour at each corner (top-left, top-right, bottom-right, bottom-left).
// An evening over the moor: a sky, two rows of hills and a path, bright enough that the dimming shows.
void DrawScene()
{
    Shade(0, 0, kWidth, 420, 0xFF5A7FC0u, 0xFF5A7FC0u, 0xFFF0B070u, 0xFFF0B070u);
    Shade(0, 360, 512, 520, 0xFF6F8F4Au, 0xFF5C7E3Cu, 0xFF3F6A2Cu, 0xFF4E7434u);
    Shade(512, 330, kWidth, 520, 0xFF5C7E3Cu, 0xFF7A9A50u, 0xFF3F6A2Cu, 0xFF3F6A2Cu);
    Shade(0, 520, kWidth, kHeight, 0xFF3F6A2Cu, 0xFF3F6A2Cu, 0xFF2A4A1Eu, 0xFF2A4A1Eu);
    Shade(470, 520, 560, kHeight, 0xFFB09060u, 0xFFB09060u, 0xFF8A6A40u, 0xFF8A6A40u);
}

class InterfaceGoldenTest : public UiTest::UiTest
{
  protected:
    void SetUp() override
    {
        if (!TestSupport::GoldenWindow::HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        window.Open(settings, kWidth, kHeight);
        UiTest::UiTest::SetUp();
        device = window.MakeActiveDevice();
        ASSERT_NE(device, nullptr);
        resources = std::make_unique<ResourceScope>();
        ResourceScope::MountSamplePack();
        UI::RegisterCursorTypes();
    }
    void TearDown() override
    {
        if (!window.IsOpen())
            return;
        UiTest::UiTest::TearDown();
        CRenderManager::DestroyInstance();
        resources.reset();
        window.Close();
    }

    TestSupport::GoldenWindow window;
    GraphicsSettings settings;
    CSDLDirect3D9Device* device = nullptr; // owned by the device registry
    std::unique_ptr<ResourceScope> resources;
};

TEST_F(InterfaceGoldenTest, QuestionOverADimmedSceneWithTheArrowsEyeAndABalloonKeptOnScreenMatchGolden)
{
    for (const char* library : {"libraries/lib-cursor.xml", "libraries/lib-fonts.xml", "libraries/lib-ui.xml"})
        TestSupport::LoadAndPublishLibrary(library);
    ASSERT_TRUE(LoadCursorDefinitions(Resources::GetDocumentRootByName(ResourceName("cursors-def"))));
    xguiCursorController* cursors = xguiCursorController::Instance();
    cursors->SetEnabled(true);
    Interfaces(); // the dispatcher shows the default arrow
    auto* arrow = dynamic_cast<uiArrowCursor*>(cursors->GetCurrentCursor());
    ASSERT_NE(arrow, nullptr);

    // The question, and the pointer on its yes button.
    FlowDouble::Get().current = Name("hall");
    ASSERT_TRUE(uiEndGameHelper::Instance()->TryEndGame());
    Mouse(SystemEventType::MouseMove, 321 + 32 + 60, 243 + 200 + 24);
    Pump();
    // The examine icon, shown in full.
    uiCursorDispatcher::Instance()->SetCursor(uiCursorDispatcher::ScriptSource, 3);
    for (int tick = 0; tick < 20; ++tick)
    {
        Tick(1.0f / 30.0f);
        toolkit->Update(1.0f / 30.0f);
    }
    ASSERT_EQ(arrow->GetCurrentAction(), uiArrowCursor::ActionExamine);
    ASSERT_EQ(arrow->GetSlotIcon(uiArrowCursor::SlotAction)->GetLocalScale(), 1.0f);

    // A balloon near the right edge with a line of text in its content rectangle.
    UI::Balloons::Balloon balloon;
    balloon.SetSprite(Resources::GetSprite(ResourceName("ui-spr-balloon-hint")));
    ASSERT_TRUE(balloon.IsTextured());
    balloon.SetTransform(EX::Transform(1010, 200));
    hgexText text;
    text.SetFont(Resources::GetFontX(ResourceName("font-ui-dialog")));
    ASSERT_NE(text.GetFont(), nullptr);
    text.SetText("A brass key");
    text.SetTextAlignment(hgexFonts::kAlignCenter | hgexFonts::kAlignMiddle);
    balloon.SetContentSize(text.GetMeasuredWidth(), text.GetMeasuredHeight());
    const Box2<float> content = balloon.GetContentRect();
    ASSERT_LE(balloon.GetFrameRect().max.x, float(kWidth));

    Layer scene(2, [] { DrawScene(); });
    Layer balloonText(
        4, [&] { text.RenderInRect(content.min.x, content.min.y, content.GetWidth(), content.GetHeight()); });
    Layer interface(5, [this] { toolkit->Render(); });
    Layer pointer(7, [cursors] { cursors->Render(); });
    ASSERT_TRUE(scene.Attach() && balloon.Attach() && balloonText.Attach() && interface.Attach() && pointer.Attach());
    CRenderManager::Instance()->Render();
    for (CDisplayObject* layer :
         std::initializer_list<CDisplayObject*>{&scene, &balloon, &balloonText, &interface, &pointer})
        layer->Detach();

    TestSupport::ExpectGolden(TestSupport::CaptureFrame(*device), "tests/game/ui/golden/interface.png",
                              kChannelTolerance, kPixelsAllowed);
}

} // namespace
