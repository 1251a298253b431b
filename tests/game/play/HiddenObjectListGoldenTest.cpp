// The list of objects to find drawn with the sample game's label font and stroke through the render manager and
// the OpenGL driver (under Xvfb with Mesa's software rasterizer), compared with
// tests/game/play/golden/hidden-object-list.png: "Coin (2)" after one of three coins was found, "Key" and "Hook"
// still to find, and "Cup" found, crossed out and faded to 0.3, on a dark strip standing for the panel.
// Tolerance: a pixel differs when any colour channel is more than 8 away from the golden's; up to 60 such pixels
// (glyph edges under another rasterisation) are accepted. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the golden
// anew from what is drawn; look at it before committing.
#include "HiddenObjectFixture.h"

#include "app/ResourceTypes.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "effects/CEffectManager.h"
#include "game/hiddenobjects/uiHiddenObjectController.h"
#include "game/hiddenobjects/uiHiddenObjectSupervisor.h"
#include "render/CDisplayObject.h"
#include "render/RenderCore.h"
#include "resources/DataSource.h"
#include "resources/LibraryHandler.h"
#include "resources/LibraryLoader.h"
#include "resources/Loader.h"
#include "resources/ResourceManager.h"
#include "tests/game/GoldenLayers.h"
#include "tests/support/LibraryLoading.h"
#include "tests/support/gl/GoldenWindow.h"

#include <fstream>
#include <functional>

using namespace HiddenObjectTest;

namespace
{

using GoldenDraw::Layer;
using GoldenDraw::Shade;

constexpr int kChannelTolerance = 8;
constexpr int kPixelsAllowed = 60;

class HiddenObjectListGoldenTest : public HiddenObjectFixture
{
  protected:
    void SetUp() override
    {
        if (!TestSupport::GoldenWindow::HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        window.Open(settings, 640, 120);
        HiddenObjectFixture::SetUp();
        device = window.MakeActiveDevice();
        ASSERT_NE(device, nullptr);
        DataSource::DestroyInstance();
        ResourceTypes::Register();
        std::ifstream in(std::string(BRINDLEMOOR_DATA_DIR) + "/zr0.password");
        std::string password;
        ASSERT_TRUE(std::getline(in, password));
        const std::string pack = std::string(BRINDLEMOOR_GAME_DIR) + "/zr0.pak";
        ASSERT_TRUE(DataSource::Instance()->MountPack(pack.c_str(), password.c_str())) << pack;
        for (const char* library : {"libraries/lib-fonts.xml", "libraries/lib-graphics.xml"})
            TestSupport::LoadAndPublishLibrary(library);
        CEffectManager::Instance();
        uiHiddenObjectSupervisor::Instance();
    }
    void TearDown() override
    {
        if (!window.IsOpen())
            return;
        uiHiddenObjectSupervisor::DestroyInstance();
        CEffectManager::DestroyInstance();
        HiddenObjectFixture::TearDown();
        Resources::Library::Manager::DestroyInstance();
        Resources::Loader::DestroyInstance();
        Resources::Shutdown();
        ResourceTypes::Unregister();
        DataSource::DestroyInstance();
        window.Close();
    }
    static uiHiddenObjectSupervisor& View()
    {
        return *uiHiddenObjectSupervisor::Instance();
    }
    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            Tick();
            Pump();
            View().Update(1.0f / 30.0f);
        }
    }

    TestSupport::GoldenWindow window;
    GraphicsSettings settings;
    CSDLDirect3D9Device* device = nullptr; // owned by the device registry
};

TEST_F(HiddenObjectListGoldenTest, ACountAndACrossedOutEntryMatchGolden)
{
    const CComponentPtr coin = Add("coin-1", "coin");
    Add("coin-2", "coin");
    Add("coin-3", "coin");
    Add("key", "key");
    Add("hook", "hook");
    const CComponentPtr cup = Add("cup", "cup");
    Enter("study");
    View().OnLocationActivated(Name("study"));
    Frame();
    Click(coin);
    Click(cup);
    Frame(90);
    const uiHiddenObjectControllerPtr found = View().FindEntry(Name("cup"));
    ASSERT_TRUE(found);
    ASSERT_TRUE(found->IsCrossed());
    ASSERT_FLOAT_EQ(found->GetColor().a, 0.3f);
    ASSERT_EQ(View().FindEntry(Name("coin"))->GetShownText(), "Coin (2)");

    Layer list(2, [] {
        Shade(0, 0, 640, 120, 0xFF2A2018u, 0xFF16100Au);
        View().DrawList(Box2<float>(1.0f, 20.0f, 639.0f, 100.0f));
    });
    ASSERT_TRUE(list.Attach());
    CRenderManager::Instance()->Render();
    list.Detach();
    TestSupport::ExpectGolden(TestSupport::CaptureFrame(*device), "tests/game/play/golden/hidden-object-list.png",
                              kChannelTolerance, kPixelsAllowed);
}

} // namespace
