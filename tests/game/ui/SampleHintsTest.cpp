// The sample game's hint prototypes over the built pack's resources: the hint bar's highlight names particle
// resources that load, and the helper's greeting shows its text in the helper's face, with nothing logged.
#include "devices/CSDLDirect3D9Device.h"
#include "devices/ColorPacking.h"
#include "devices/GraphicsSettings.h"
#include "game/hints/CHintManager.h"
#include "game/screens/CGameHintHelperView.h"
#include "gui/xguiTextWidget.h"
#include "particles/ParticleResource.h"
#include "platform/gl/GLRecordingDriver.h"
#include "tests/devices/DeviceFixture.h"
#include "tests/game/ui/GameHintFixture.h"
#include "tests/support/LibraryLoading.h"
#include "text/FontResource.h"

#include <memory>

namespace
{

class SampleHintsTest : public GameHintTest::GameHintFixture
{
  protected:
    void SetUp() override
    {
        GameHintTest::GameHintFixture::SetUp();
        // A device whose textures keep their pixels: the fonts lay their glyphs out on textures.
        ClearGraphicsSettings();
        device = new CSDLDirect3D9Device(std::make_unique<GL::GLRecordingDriver>());
        device->SetSettings(&graphicsSettings);
        ASSERT_TRUE(CGraphicsDevice::SetActiveDevice(device));
        device->GetPresentation().SetDisplayMode(Graphics::DisplayMode{true, 1024, 768, 32});
        resources = std::make_unique<::UiTest::ResourceScope>();
        ::UiTest::ResourceScope::MountSamplePack();
        for (const char* library : {"libraries/lib-fonts.xml", "libraries/lib-ui.xml", "libraries/lib-graphics.xml"})
            TestSupport::LoadAndPublishLibrary(library);
        TiXmlDocument definitions(std::string(BRINDLEMOOR_DATA_DIR) + "/zr1/config/hints.xml");
        ASSERT_TRUE(definitions.LoadFile()) << definitions.ErrorDesc();
        CHintProtoStorage::Instance()->LoadPrototypes(definitions.RootElement(), false);
    }
    void TearDown() override
    {
        GameHintTest::GameHintFixture::TearDown();
        resources.reset();
        CGraphicsDevice::SetActiveDevice(nullptr);
        SetColorPacking(StartupColorPacking());
    }

    void ExpectNothingLogged()
    {
        for (const auto& entry : log.Entries())
            EXPECT_LT(entry.level, LOG_WARN) << entry.channel << ": " << entry.text;
    }

    GraphicsSettings graphicsSettings;
    CSDLDirect3D9Device* device = nullptr; // owned by the device registry
    std::unique_ptr<::UiTest::ResourceScope> resources;
};

TEST_F(SampleHintsTest, TheHintBarsHighlightNamesItsThreeParticleResources)
{
    const CHintProto* listed = CHintProtoStorage::Instance()->FindPrototype(Name("hint/hintbar/listed"));
    ASSERT_NE(listed, nullptr);
    const ParamMap& view = listed->viewParams.ToMap();
    const std::pair<const char*, const char*> effects[] = {
        {"clouds", "hint-highlight-clouds"}, {"stars", "hint-highlight-stars"}, {"flash", "hint-highlight-flash"}};
    for (const auto& [key, resource] : effects)
    {
        SCOPED_TRACE(key);
        ResourceName name;
        ASSERT_TRUE(GetTypedParam(view, Name(key), name));
        EXPECT_EQ(name, ResourceName(resource));
        EXPECT_NE(Resources::GetParticleX(name), nullptr);
    }
    ExpectNothingLogged();
}

TEST_F(SampleHintsTest, TheHelpersGreetingShowsItsTextInTheHelpersFace)
{
    GameHints();
    Show("hint/dispatcher/helper", "hint/helper/welcome");
    Tick(1.0f / 30.0f, 40);
    const CHintPtr hint = GameHints().GetDispatcher(1)->GetCurrent();
    ASSERT_TRUE(hint);
    auto* helper = dynamic_cast<CGameHintHelperView*>(CHintManager::Instance()->GetView(hint.get()).get());
    ASSERT_NE(helper, nullptr);
    EXPECT_FALSE(helper->IsHidden());
    EXPECT_FLOAT_EQ(helper->GetAlpha(), 1.0f);
    EXPECT_EQ(helper->GetLabel()->GetText().GetText(), u"Welcome home, keeper. The glowing device gives hints.");
    const hgexBaseFont* face = Resources::GetFontX(ResourceName("font-hint-helper"));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(helper->GetLabel()->GetText().GetFont(), face);
    ExpectNothingLogged();
}

} // namespace
