// A modal dialog over a scene, drawn through the render manager and the OpenGL driver (under Xvfb with Mesa's
// software rasterizer) and compared with tests/gui/golden/modal-dialog.png: a scene sprite dimmed by the black
// screen, a window with its background image, a caption, a focused text field showing its text and caret, a hovered
// button, and the software cursor drawn by the cursor controller on top.
// Tolerance: a pixel differs when any colour channel is more than 8 away from the golden's; up to 40 such pixels
// (glyph edges under another rasterisation) are accepted. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the golden anew
// from what is drawn; look at it before committing.

#include "CursorFixture.h"
#include "particles/ParticleResource.h"

#include "core/CSystemEventManager.h"
#include "core/CSystemEventPump.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "gui/CursorDefinitions.h"
#include "gui/xguiBlackScreenWidget.h"
#include "gui/xguiButtonWidget.h"
#include "gui/xguiController.h"
#include "gui/xguiCursorController.h"
#include "gui/xguiCursorFactory.h"
#include "gui/xguiCursorManager.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiManager.h"
#include "gui/xguiTextFieldWidget.h"
#include "gui/xguiTextWidget.h"
#include "gui/xguiWindowWidget.h"
#include "render/CDisplayObject.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"
#include "render/CRenderManager.h"
#include "render/RenderResources.h"
#include "render/SpriteResource.h"
#include "resources/DataSource.h"
#include "resources/FileHandler.h"
#include "resources/LibraryHandler.h"
#include "resources/LibraryLoader.h"
#include "resources/Loader.h"
#include "resources/ResourceManager.h"
#include "tests/resources/TestPng.h"
#include "tests/support/LibraryLoading.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gl/GoldenWindow.h"
#include "text/FontResource.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kChannelTolerance = 8;
constexpr int kPixelsAllowed = 40;
// The scene picture and the window share this size, so the scene sprite drawn at (0, 0) fills the
// whole captured frame.
constexpr uint32_t kWidth = 240, kHeight = 160;

using PixelFn = std::function<void(uint32_t x, uint32_t y, uint8_t* rgba)>;

// Fills an RGBA buffer of 4 bytes per pixel row by row, handing paint a pointer to each pixel's
// first byte, then encodes it as PNG. For example, pixel (2, 1) of a 240-wide picture starts at
// byte (240 + 2) * 4 = 968. The size_t casts keep width * height * 4 from being computed in 32
// bits.
std::string Picture(uint32_t width, uint32_t height, const PixelFn& paint)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            paint(x, y, &pixels[(size_t(y) * width + x) * 4]);
    return TestPng::Encode(width, height, 6, pixels);
}

// Alpha defaults to opaque; only the cursor's surround passes 0.
void Set(uint8_t* p, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

// A landscape: sky, hills and a sun, bright enough that the dimming shows.
std::string ScenePng()
{
    return Picture(kWidth, kHeight, [](uint32_t x, uint32_t y, uint8_t* p) {
        // The sun is tested first, so it covers sky and hills: a disc of radius 20 (400 = 20
        // squared) centred at (190, 35). Grass starts below a triangle wave of period 60 that
        // rises from 100 to 130 and falls back; at x = 45 the offset is 30 - 15 = 15, so grass
        // starts below y 115. The sky's blue, 200 + y / 4, stays at most 239 for y under 160.
        const int dx = int(x) - 190, dy = int(y) - 35;
        if (dx * dx + dy * dy < 400)
            Set(p, 255, 220, 60);
        else if (y > 100 + (x % 60 < 30 ? x % 30 : 30 - x % 30))
            Set(p, 60, uint8_t(140 + y % 40), 70);
        else
            Set(p, 110, 170, uint8_t(200 + y / 4));
    });
}

// The dialog's background: a framed panel with a dark inset where the text field sits.
std::string DialogPng()
{
    return Picture(160, 100, [](uint32_t x, uint32_t y, uint8_t* p) {
        // The frame is 3 pixels wide on every side. The inset, x 12 to 147 and y 30 to 51, lies
        // exactly under the text field that ShowDialog places at (12, 30) with size 136 x 22.
        const bool frame = x < 3 || y < 3 || x >= 157 || y >= 97;
        const bool inset = x >= 12 && x < 148 && y >= 30 && y < 52;
        if (frame)
            Set(p, 200, 160, 90);
        else if (inset)
            Set(p, 25, 20, 40);
        else
            Set(p, 70, 50, 90);
    });
}

// Four button frames of 48 x 20 side by side: normal, hovered, pressed, pressed and hovered.
std::string ButtonPng()
{
    static const uint8_t colours[4][3] = {{90, 120, 200}, {120, 200, 255}, {40, 60, 120}, {60, 90, 170}};
    return Picture(192, 20, [](uint32_t x, uint32_t y, uint8_t* p) {
        // frame = x / 48 picks the colour row, 0 to 3 across the 192 columns; for example, x = 100
        // is frame 2 (pressed) at fx 4. Each frame gets a 2-pixel white border and a white 8 x 6
        // mark in its middle.
        const uint32_t frame = x / 48, fx = x % 48;
        const bool edge = fx < 2 || fx >= 46 || y < 2 || y >= 18;
        const bool mark = fx >= 20 && fx < 28 && y >= 7 && y < 13;
        if (edge || mark)
            Set(p, 250, 250, 250);
        else
            Set(p, colours[frame][0], colours[frame][1], colours[frame][2]);
    });
}

// An arrow pointer with its tip at (1, 1): white with a black outline, transparent around it.
std::string CursorPng()
{
    return Picture(16, 16, [](uint32_t x, uint32_t y, uint8_t* p) {
        // The arrow is the region under the diagonal x <= y and left of the slant x + y / 2 < 14.
        // Its outline is the left column, the diagonal and the last two steps before the slant.
        // Pixel (1, 1) is inside and on the outline, so the tip is black and matches the hotspot
        // "1 1" that the library gives the arrow-image sprite.
        const bool inside = x >= 1 && y >= 1 && x <= y && x + y / 2 < 14;
        const bool outline = inside && (x == 1 || x == y || x + y / 2 >= 12);
        if (!inside)
            Set(p, 0, 0, 0, 0);
        else if (outline)
            Set(p, 0, 0, 0);
        else
            Set(p, 255, 255, 255);
    });
}

// Each texture names a file that SetUp writes into the temporary folder, and sprites and the
// animation refer to textures by name. The animation takes 4 frames of 48 x 20 from button-tex,
// with its hotspot at the frame's centre. Both fonts read the same face at different sizes and
// colours.
const char* const kLibrary = R"(<resources>
  <resource type="texture" name="scene-tex"><param name="filename" value="art/scene.png"/></resource>
  <resource type="texture" name="dialog-tex"><param name="filename" value="art/dialog.png"/></resource>
  <resource type="texture" name="button-tex"><param name="filename" value="art/button.png"/></resource>
  <resource type="texture" name="cursor-tex"><param name="filename" value="art/cursor.png"/></resource>
  <resource type="sprite" name="scene">
    <param name="texture" value="scene-tex"/><param name="rect" value="0 0 240 160"/>
  </resource>
  <resource type="sprite" name="dialog-back">
    <param name="texture" value="dialog-tex"/><param name="rect" value="0 0 160 100"/>
  </resource>
  <resource type="animation" name="ok-button">
    <param name="texture" value="button-tex"/><param name="rect" value="0 0 48 20"/><param name="frames" value="4"/>
    <param name="hotspot" value="24 10"/>
  </resource>
  <resource type="sprite" name="arrow-image">
    <param name="texture" value="cursor-tex"/><param name="rect" value="0 0 16 16"/><param name="hotspot" value="1 1"/>
  </resource>
  <resource type="fontx" name="caption">
    <param name="filename" value="fonts/sans.ttf"/><param name="size" value="13"/>
    <param name="color" value="1 0.9 0.6 1"/>
  </resource>
  <resource type="fontx" name="field">
    <param name="filename" value="fonts/sans.ttf"/><param name="size" value="12"/>
    <param name="color" value="0.85 0.95 1 1"/>
  </resource>
</resources>)";

// The arrow cursor is built from the arrow-image library resource, and the alias default is what
// the test later sets as the default cursor.
const char* const kCursors = R"(<cursors>
  <cursor type="sprite" name="arrow"><param name="resource" type="resource" value="arrow-image"/></cursor>
  <bind name="arrow" alias="default"/>
</cursors>)";

// The three drawing layers the game's display objects stand for: the scene, the interface and the cursor.
class Layer : public CDisplayObject
{
  public:
    // The index goes to CDisplayObject. Render only forwards to the stored function, so each
    // layer's drawing is given at construction.
    Layer(int32_t index, std::function<void()> draw) : CDisplayObject(index), m_draw(std::move(draw))
    {
    }
    void Render() override
    {
        m_draw();
    }

  private:
    std::function<void()> m_draw;
};

class ModalDialogGoldenTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // With no display the test is skipped, but TearDown still runs, which is why it checks for
        // the event manager before removing the pump.
        if (!TestSupport::GoldenWindow::HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        // The DejaVu face is copied into the folder as fonts/sans.ttf, the file that both fontx
        // entries of kLibrary read.
        const std::string face = TestSupport::ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        ASSERT_FALSE(face.empty()) << "fonts-dejavu-core is not installed";
        ASSERT_TRUE(TestSupport::WriteFile(folder / "fonts/sans.ttf", face));
        ASSERT_TRUE(TestSupport::WriteFile(folder / "art/scene.png", ScenePng()));
        ASSERT_TRUE(TestSupport::WriteFile(folder / "art/dialog.png", DialogPng()));
        ASSERT_TRUE(TestSupport::WriteFile(folder / "art/button.png", ButtonPng()));
        ASSERT_TRUE(TestSupport::WriteFile(folder / "art/cursor.png", CursorPng()));
        ASSERT_TRUE(TestSupport::WriteFile(folder / "library.xml", kLibrary));

        // The data source is destroyed first so that Instance makes a fresh one mounted only on
        // this test's folder.
        DataSource::DestroyInstance();
        ASSERT_TRUE(DataSource::Instance()->Mount(folder.Path()));
        // The type table is set up before any handler is registered; the render, font and particle
        // handlers come after the file and library handlers.
        Resources::InitTypeTable();
        Resources::RegisterHandler(new Resources::RawHandler());
        Resources::RegisterHandler(new Resources::DocumentHandler());
        Resources::RegisterHandler(new Resources::LibraryHandler());
        RegisterRenderResourceHandlers();
        RegisterFontResourceHandlers();
        RegisterParticleResourceHandlers();

        // The window gets the scene's size, so the captured frame and the golden both have kWidth
        // x kHeight pixels.
        window.Open(settings, kWidth, kHeight);
        CSystemEventManager::Instance()->AddPump(&pump);
        device = window.MakeActiveDevice();
        ASSERT_NE(device, nullptr);
        // Settings are cleared here and in TearDown so that a setting such as the cursor one does
        // not pass between tests.
        GuiTesting::ClearSettings();
    }

    void TearDown() override
    {
        // The GUI singletons go before the render manager, and the pump is removed before its
        // event manager is destroyed. The resource library and loader go before Resources shuts
        // down and its handlers are unregistered, and the window closes last.
        xguiManager::DestroyInstance();
        xguiCursorManager::DestroyInstance();
        xguiCursorFactory::DestroyInstance();
        CRenderManager::DestroyInstance();
        // InstancePointer is used so that no event manager is created just to remove the pump.
        if (CSystemEventManager* events = CSystemEventManager::InstancePointer())
            events->RemovePump(&pump);
        CSystemEventManager::DestroyInstance();
        GuiTesting::ClearSettings();
        Resources::Library::Manager::DestroyInstance();
        Resources::Loader::DestroyInstance();
        Resources::Shutdown();
        Resources::UnregisterHandlers();
        DataSource::DestroyInstance();
        window.Close();
    }

    /// Builds the dialog and shows it modal; answers the text field.
    static xguiTextFieldWidget* ShowDialog()
    {
        // The 160 x 100 window at (40, 30) is centred on the 240 x 160 frame: (240 - 160) / 2 = 40
        // and (160 - 100) / 2 = 30. Its hit body covers the same area.
        auto* window = new xguiWindowWidget; // the window manager owns it
        window->SetSizeRaw(160, 100);
        auto body = std::make_unique<CHitBody>();
        auto rect = std::make_unique<CHitBodyRectShape>();
        rect->SetSize(160, 100);
        body->SetShape(std::move(rect));
        window->SetHitBody(std::move(body));
        window->SetPosition(40, 30);

        // The black screen is the window's first child, added before the background image.
        window->AddChild(new xguiBlackScreenWidget);
        auto* back = new xguiImageWidget;
        back->SetSprite(Resources::GetSprite(ResourceName("dialog-back")));
        window->AddChild(back);

        auto* caption = new xguiTextWidget;
        caption->GetText().SetFont(Resources::GetFontX(ResourceName("caption")));
        caption->GetText().SetText("Your name:");
        caption->SetSize(136, 10);
        caption->SetPosition(12, 10);
        window->AddChild(caption);

        auto* field = new xguiTextFieldWidget;
        field->GetTextView().SetFont(Resources::GetFontX(ResourceName("field")));
        field->GetPadding().Set(4, 0, 4, 0, true);
        field->SetSize(136, 22);
        field->SetPosition(12, 30);
        auto fieldBody = std::make_unique<CHitBody>();
        auto fieldRect = std::make_unique<CHitBodyRectShape>();
        fieldRect->SetSize(136, 22);
        fieldBody->SetShape(std::move(fieldRect));
        field->SetHitBody(std::move(fieldBody));
        // "Ledgerwyn" has 9 characters, so it fits within the maximum of 10.
        field->SetMaxLength(10);
        field->SetText(u"Ledgerwyn");
        window->AddChild(field);

        auto* button = new xguiButtonWidget;
        button->SetSize(48, 20);
        // x 56 centres the 48-pixel button in the 160-pixel window. With child positions taken
        // from the window's corner, as the field over the art's inset assumes, it covers x 96 to
        // 143 and y 98 to 117 on screen.
        button->SetPosition(56, 68);
        auto buttonBody = std::make_unique<CHitBody>();
        auto buttonRect = std::make_unique<CHitBodyRectShape>();
        buttonRect->SetSize(48, 20);
        buttonBody->SetShape(std::move(buttonRect));
        button->SetHitBody(std::move(buttonBody));
        for (int32_t state = 0; state < 4; ++state)
            button->SetStateFrame(state, state);
        button->SetSprite(Resources::GetAnimation(ResourceName("ok-button")));
        window->AddChild(button);

        window->Show(true);
        // Focus is given after the window is shown, and the caret is then placed inside the text.
        xguiController::Instance()->SetFocus(field);
        field->SetCaret(6); // after "Ledger"
        return field;
    }

    TestSupport::TempFolder folder;
    TestSupport::GoldenWindow window;
    GraphicsSettings settings;
    CSystemEventPump pump;
    CSDLDirect3D9Device* device = nullptr; // owned by the device registry
};

TEST_F(ModalDialogGoldenTest, DimmedSceneDialogFieldButtonAndCursorMatchGolden)
{
    // The library is loaded and published first because the cursor definition refers to its
    // arrow-image resource by name.
    TestSupport::LoadAndPublishLibrary("library.xml");
    // The application cursor setting is what lets the assertion below find the cursor controller
    // enabled.
    GuiTesting::SetSystemSetting("cursor", "application");
    xguiManager* toolkit = xguiManager::Instance();
    TiXmlDocument cursors;
    cursors.Parse(kCursors);
    ASSERT_TRUE(LoadCursorDefinitions(cursors.RootElement()));
    xguiCursorController::Instance()->SetDefaultCursor(Name("default"));
    ASSERT_TRUE(xguiCursorController::Instance()->IsEnabled());

    xguiTextFieldWidget* field = ShowDialog();
    // The pointer comes to rest over the button.
    SystemEvent move;
    move.type = SystemEventType::MouseMove;
    // w0 and w1 carry the pointer position. The point (124, 104) lies on the button, so the button
    // is drawn in its hovered frame.
    move.w0 = 124, move.w1 = 104;
    CSystemEventManager::Instance()->Dispatch(move);
    EXPECT_TRUE(move.IsHandled()) << "a modal window takes the input";
    // PumpAll delivers what the dispatch queued before the toolkit update.
    CSystemEventManager::Instance()->PumpAll();
    // 0.2 seconds is within the caret's first shown half-second, so the caret is drawn in the
    // captured frame.
    toolkit->Update(0.2f); // the caret stays shown
    ASSERT_TRUE(field->IsFocused());
    ASSERT_TRUE(field->IsCaretShown());

    hgeSprite* scene = Resources::GetSprite(ResourceName("scene"));
    ASSERT_NE(scene, nullptr);
    // The three layers get indices 2, 5 and 7 for scene, interface and cursor; the scene fills the
    // frame from (0, 0).
    Layer sceneLayer(2, [scene] { scene->Draw(0, 0); });
    Layer interfaceLayer(5, [toolkit] { toolkit->Render(); });
    Layer cursorLayer(7, [] { xguiCursorController::Instance()->Render(); });
    // The attaches run left to right and stop at the first failure.
    ASSERT_TRUE(sceneLayer.Attach() && interfaceLayer.Attach() && cursorLayer.Attach());
    CRenderManager::Instance()->Render();
    // The layers are detached before these locals are destroyed at the end of the test.
    sceneLayer.Detach();
    interfaceLayer.Detach();
    cursorLayer.Detach();

    // The frame is read back from the device after the single render and compared with the golden
    // using the tolerances above.
    TestSupport::ExpectGolden(TestSupport::CaptureFrame(*device), "tests/gui/golden/modal-dialog.png",
                              kChannelTolerance, kPixelsAllowed);
}

} // namespace
