// The game screen drawn through the render manager and the OpenGL driver (under Xvfb with Mesa's software
// rasterizer), compared with tests/game/ui/golden/gamescreen.png: over an evening scene, the hint-bar panel, the
// inventory with a stack of three coins in the hand (the slot showing 2 at half alpha over the twirl), a key and a
// gem, the pointer resting on the gem with its balloon, the coin picture under the pointer, and the menu button.
// The panels' pictures, their fonts and the balloon frame come from the sample game's pack; the items' pictures are
// made by the test.
// Tolerance: a pixel differs when any colour channel is more than 8 away from the golden's; up to 60 such pixels
// are accepted. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the golden anew; look at it before committing.
#include "UiFixture.h"

#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "game/inventory/CInventory.h"
#include "game/inventory/CInventoryTaskFactory.h"
#include "game/inventory/CItemFactory.h"
#include "game/inventory/CItemProtoStorage.h"
#include "game/screens/UiStartup.h"
#include "game/screens/uiGameScreenPanels.h"
#include "game/screens/uiInventory.h"
#include "game/screens/uiInventorySupervisor.h"
#include "game/screens/uiInventoryWidget.h"
#include "gui/CHand.h"
#include "interactive/CInventoryListenerList.h"
#include "render/CDisplayObject.h"
#include "render/CRenderManager.h"
#include "render/RenderCore.h"
#include "resources/DocumentIO.h"
#include "tests/game/GoldenLayers.h"
#include "tests/game/play/InventorySingletons.h"
#include "tests/resources/TestPng.h"
#include "tests/support/gl/GoldenWindow.h"

#include <tinyxml.h>

#include <cmath>
#include <functional>

using namespace UiTest;

namespace
{

using GoldenDraw::Layer;
using GoldenDraw::Shade;

constexpr int kChannelTolerance = 8;
constexpr int kPixelsAllowed = 60;
constexpr uint32_t kWidth = 1024, kHeight = 768;

using Painter = std::function<uint32_t(uint32_t x, uint32_t y)>; // ARGB of a pixel

std::string Picture(uint32_t width, uint32_t height, const Painter& paint)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint32_t argb = paint(x, y);
            uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
            p[0] = uint8_t(argb >> 16), p[1] = uint8_t(argb >> 8), p[2] = uint8_t(argb), p[3] = uint8_t(argb >> 24);
        }
    return TestPng::Encode(width, height, 6, pixels);
}

/// A disc of the colour in a square picture, with a darker rim.
Painter Disc(uint32_t size, uint32_t colour)
{
    return [size, colour](uint32_t x, uint32_t y) -> uint32_t {
        const float r = size * 0.5f;
        const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
        if (d > r - 1.0f)
            return 0;
        return d > r - 5.0f ? (colour & 0xFF7F7F7Fu) : colour;
    };
}

std::string Resource(const char* type, const std::string& name, const std::string& params)
{
    return "<resource type=\"" + std::string(type) + "\" name=\"" + name + "\">" + params + "</resource>";
}

std::string Param(const char* name, const std::string& value)
{
    return "<param name=\"" + std::string(name) + "\" value=\"" + value + "\"/>";
}

std::string Item(const std::string& id, const std::string& view, const std::string& flags, const std::string& text)
{
    auto param = [](const std::string& name, const char* type, const std::string& value) {
        return "<param name=\"" + name + "\" type=\"" + type + "\" value=\"" + value + "\"/>";
    };
    return "<item id=\"" + id + "\">" + param("type", "name", "regular") + param("displayname", "string", text) +
           "<param name=\"variants\" type=\"array\"><param type=\"params\">" + param("name", "name", "inventory") +
           param("view", "resource", view) + "</param></param><param name=\"item\" type=\"params\">" + flags +
           "</param></item>";
}

class GameScreenGoldenTest : public UiTest::UiTest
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
        ASSERT_TRUE(DataSource::Instance()->Mount(resources->folder.Path()));
    }
    void TearDown() override
    {
        if (!window.IsOpen())
            return;
        uiInventorySupervisor::DestroyInstance();
        UiTest::UiTest::TearDown();
        CHand::DestroyInstance();
        ItemTest::DestroyInventoryAndItems();
        CRenderManager::DestroyInstance();
        resources.reset();
        window.Close();
    }

    /// Writes the picture and a texture and sprite of it (or an animation of `frames` frames side by side).
    std::string Sprite(const std::string& name, uint32_t width, uint32_t height, const Painter& paint, int frames = 0)
    {
        const uint32_t total = frames > 0 ? width * uint32_t(frames) : width;
        EXPECT_TRUE(TestSupport::WriteFile(resources->folder / (name + ".png"), Picture(total, height, paint)));
        std::string text = Resource("texture", "tex-" + name, Param("filename", name + ".png"));
        const std::string rect = "0 0 " + std::to_string(width) + " " + std::to_string(height);
        const std::string hotspot = std::to_string(width / 2) + " " + std::to_string(height / 2);
        if (frames > 0)
            return text + Resource("animation", name,
                                   Param("texture", "tex-" + name) + Param("rect", rect) +
                                       Param("frames", std::to_string(frames)) + Param("fps", "1") +
                                       Param("hotspot", hotspot));
        return text + Resource("sprite", name,
                               Param("texture", "tex-" + name) + Param("rect", rect) + Param("hotspot", hotspot));
    }

    TestSupport::GoldenWindow window;
    GraphicsSettings settings;
    CSDLDirect3D9Device* device = nullptr; // owned by the device registry
    std::unique_ptr<ResourceScope> resources;
};

TEST_F(GameScreenGoldenTest, InventoryWithAHeldStackAndABalloonOverTheHintBarAndTheMenuButtonMatchGolden)
{
    for (const char* library : {"libraries/lib-fonts.xml", "libraries/lib-ui.xml"})
        TestSupport::LoadAndPublishLibrary(library);
    std::string entries;
    entries += Sprite("coin-inv", 56, 56, Disc(56, 0xFFE0B030u));
    entries += Sprite("key-inv", 60, 30,
                      [](uint32_t x, uint32_t y) { return (x < 22 || (y > 11 && y < 19)) ? 0xFFC0C8D0u : 0u; });
    entries += Sprite("gem-inv", 44, 44, Disc(44, 0xFF30C060u));
    ASSERT_TRUE(TestSupport::WriteFile(resources->folder / "screen.xml", "<resources>" + entries + "</resources>"));
    TestSupport::LoadAndPublishLibrary("screen.xml");

    TiXmlDocument document;
    const std::string items =
        "<items>" + Item("coin", "coin-inv", "<param name=\"stack\" type=\"bool\" value=\"true\"/>", "Coins") +
        Item("key", "key-inv", "", "Brass key") + Item("gem", "gem-inv", "", "Green gem") + "</items>" +
        std::string(4, '\0');
    ParseDocumentText(document, items.c_str());
    ASSERT_FALSE(document.Error());
    CItemProtoStorage::Instance()->LoadItems(document.RootElement(), false);
    CInventory* inventory = CInventory::Instance();
    inventory->SetPageSize(8);
    ASSERT_TRUE(inventory->AddItemNow(Name("coin"), 3));
    ASSERT_TRUE(inventory->AddItemNow(Name("key"), 1));
    ASSERT_TRUE(inventory->AddItemNow(Name("gem"), 1));

    Interfaces()->CreateInterfaces();
    auto* panel = dynamic_cast<uiInventory*>(Interfaces()->GetInventory());
    ASSERT_NE(panel, nullptr);
    for (const char* id : {"menu-panel-hintbar", "menu-button"})
        ASSERT_TRUE(Interfaces()->FindInterface(Name(id))->Attach()) << id;
    ASSERT_TRUE(panel->Attach());
    ASSERT_TRUE(panel->RequestActivate());
    toolkit->Update(1.0f / 30.0f);
    ASSERT_TRUE(inventory->PickItemByName(Name("coin")));
    // The pointer on the gem (the third cell), turned a little further than a quarter.
    const Box2<float> strip = panel->GetSlotStrip()->GetScreenRect();
    Mouse(SystemEventType::MouseMove, int(strip.min.x) + 2 * 80 + 30, int(strip.min.y) + 30);
    Pump();
    for (int tick = 0; tick < 55; ++tick)
        toolkit->Update(1.0f / 30.0f);
    Pump();
    ASSERT_TRUE(uiInventorySupervisor::Instance()->GetBalloon().IsVisible());

    Layer scene(2, [] {
        Shade(0, 0, kWidth, 430, 0xFF5A7FC0u, 0xFFF0B070u);
        Shade(0, 430, kWidth, kHeight, 0xFF4E7434u, 0xFF2A4A1Eu);
    });
    Layer interface(5, [this] { toolkit->Render(); });
    ASSERT_TRUE(scene.Attach() && interface.Attach());
    CRenderManager::Instance()->Render();
    scene.Detach();
    interface.Detach();

    TestSupport::ExpectGolden(TestSupport::CaptureFrame(*device), "tests/game/ui/golden/gamescreen.png",
                              kChannelTolerance, kPixelsAllowed);
}

} // namespace
