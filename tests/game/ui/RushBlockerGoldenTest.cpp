// The rush blocker's mist drawn with the sample game's picture through the render manager and the OpenGL driver
// (under Xvfb with Mesa's software rasterizer), compared with tests/game/ui/golden/rush-mist.png: half-way
// through a block, the mist at full strength and swayed over a scene of coloured bands.
// Tolerance: a pixel differs when any colour channel is more than 8 away from the golden's; up to 60 such pixels
// are accepted. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the golden anew from what is drawn; look at it before
// committing.
#include "app/ResourceTypes.h"
#include "core/CCustomEvent.h"
#include "core/CSettingsManager.h"
#include "core/CSystemEventManager.h"
#include "core/CUpdateManager.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "game/hints/CRushBlocker.h"
#include "game/locations/CLocationManager.h"
#include "game/screens/CGameRushBlockerView.h"
#include "render/CDisplayObject.h"
#include "render/CRenderManager.h"
#include "render/RenderCore.h"
#include "resources/DataSource.h"
#include "resources/DocumentIO.h"
#include "resources/LibraryHandler.h"
#include "resources/LibraryLoader.h"
#include "resources/Loader.h"
#include "resources/ResourceManager.h"
#include "scene/CSceneEventDispatcher.h"
#include "tests/game/GoldenLayers.h"
#include "tests/support/LibraryLoading.h"
#include "tests/support/gl/GoldenWindow.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <fstream>
#include <functional>

namespace
{

using GoldenDraw::Layer;

constexpr int kChannelTolerance = 8;
constexpr int kPixelsAllowed = 60;

/// A full-width band of one colour.
void Band(float y0, float y1, uint32_t colour)
{
    GoldenDraw::Shade(0, y0, 1024, y1, colour, colour);
}

class RushBlockerGoldenTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!TestSupport::GoldenWindow::HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        window.Open(settings, 1024, 768);
        device = window.MakeActiveDevice();
        ASSERT_NE(device, nullptr);
        DataSource::DestroyInstance();
        ResourceTypes::Register();
        std::ifstream in(std::string(BRINDLEMOOR_DATA_DIR) + "/zr0.password");
        std::string password;
        ASSERT_TRUE(std::getline(in, password));
        const std::string pack = std::string(BRINDLEMOOR_GAME_DIR) + "/zr0.pak";
        ASSERT_TRUE(DataSource::Instance()->MountPack(pack.c_str(), password.c_str())) << pack;
        TestSupport::LoadAndPublishLibrary("libraries/lib-graphics.xml");

        TiXmlDocument document;
        const std::string text = "<locations><location name=\"study\"><param name=\"path\" value=\"study/\"/>"
                                 "<param name=\"definition\" value=\"def.xml\"/><param name=\"params\" "
                                 "type=\"params\"><param name=\"mode\" type=\"name\" value=\"hiddenobject\"/>"
                                 "</param></location></locations>" +
                                 std::string(4, '\0');
        ParseDocumentText(document, text.c_str());
        CLocationManager::Instance()->Unlock();
        ASSERT_TRUE(CLocationManager::Instance()->Setup(document.RootElement()));
        CRushBlocker::Instance()->SetClock([] { return 0.0f; });
        CRushBlocker::Instance()->OnLocationActivating(Name("study"));
        CGameRushBlockerView::Instance();
    }
    void TearDown() override
    {
        if (!window.IsOpen())
            return;
        CGameRushBlockerView::DestroyInstance();
        CRushBlocker::DestroyInstance();
        CSceneEventDispatcher::DestroyInstance();
        CLocationManager::DestroyInstance();
        CCommonCustomEventSource::DestroyInstance();
        CSystemEventManager::DestroyInstance();
        CUpdateManager::DestroyInstance();
        CSettingsManager::DestroyInstance();
        CRenderManager::DestroyInstance();
        Resources::Library::Manager::DestroyInstance();
        Resources::Loader::DestroyInstance();
        Resources::Shutdown();
        ResourceTypes::Unregister();
        DataSource::DestroyInstance();
        window.Close();
    }

    TestSupport::GoldenWindow window;
    GraphicsSettings settings;
    CSDLDirect3D9Device* device = nullptr; // owned by the device registry
};

TEST_F(RushBlockerGoldenTest, TheMistHalfWayThroughABlockMatchesGolden)
{
    for (int i = 0; i < 5; ++i)
        CRushBlocker::Instance()->RegisterClick();
    ASSERT_TRUE(CRushBlocker::Instance()->IsBlocking());
    ASSERT_TRUE(CGameRushBlockerView::Instance()->HasSprite());
    // A block of 30 s, updated at 30 Hz until half of it is gone.
    for (int tick = 0; tick < 450; ++tick)
        CUpdateManager::Instance()->UpdateAll(1.0f / 30.0f);
    ASSERT_NEAR(CRushBlocker::Instance()->GetBlockProgress(), 0.5f, 1e-3f);

    // The scene's own layer, under the mist's.
    Layer scene(3, [] {
        const uint32_t colours[] = {0xFF7A3A2Au, 0xFF3A6A7Au, 0xFF5A7A3Au, 0xFF7A6A3Au, 0xFF4A3A6Au, 0xFF2A4A3Au};
        for (int band = 0; band < 6; ++band)
            Band(128.0f * static_cast<float>(band), 128.0f * static_cast<float>(band + 1), colours[band]);
    });
    ASSERT_TRUE(scene.Attach());
    CRenderManager::Instance()->Render();
    scene.Detach();
    TestSupport::ExpectGolden(TestSupport::CaptureFrame(*device), "tests/game/ui/golden/rush-mist.png",
                              kChannelTolerance, kPixelsAllowed);
}

} // namespace
