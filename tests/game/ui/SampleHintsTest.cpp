// The sample game's hint prototypes over the built pack's resources: the hint bar's highlight names particle
// resources that load, the helper's greeting shows its text in the helper's face, with nothing logged, and the loft
// hatch's refusals in the hall take the helper's strip over from whatever line it shows.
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
        for (const char* library : {"libraries/lib-fonts.xml", "libraries/lib-ui.xml", "libraries/lib-graphics.xml",
                                    "libraries/lib-misc.xml"})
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

// The hatch is clicked whatever the helper is saying: its refusal answers the click at once, in place of the greeting
// or an earlier refusal (a line queued behind one that waits for the player's click would never show), with its text
// from the string table, inside the strip.
TEST_F(SampleHintsTest, TheHatchsRefusalsTakeTheHelpersStripOver)
{
    TiXmlDocument hall(std::string(BRINDLEMOOR_DATA_DIR) + "/zr1/locations/hall/hall-scene.xml");
    ASSERT_TRUE(hall.LoadFile()) << hall.ErrorDesc();
    const TiXmlElement* unit = hall.RootElement()->FirstChildElement("sceneObject");
    while (unit && std::string(unit->Attribute("name") ? unit->Attribute("name") : "") != "hall-hatch-hints")
        unit = unit->NextSiblingElement("sceneObject");
    ASSERT_NE(unit, nullptr);
    CHintProtoStorage::Instance()->LoadPrototypes(unit, false);

    GameHints();
    Show("hint/dispatcher/helper", "hint/helper/welcome");
    Tick(1.0f / 30.0f, 40);
    const struct
    {
        const char* refusal;
        const char16_t* text;
    } refusals[] = {{"hint/hall/hatch", u"Far out of reach: a thrown hook might catch the hatch."},
                    {"hint/hall/hatch-locked", u"Locked: the hatch's key must be somewhere in the study."}};
    for (const auto& refusal : refusals)
    {
        SCOPED_TRACE(refusal.refusal);
        Show("hint/dispatcher/helper", refusal.refusal);
        Tick(1.0f / 30.0f, 60);
        const CHintPtr hint = GameHints().GetDispatcher(1)->GetCurrent();
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->GetPrototype().str(), refusal.refusal);
        auto* helper = dynamic_cast<CGameHintHelperView*>(CHintManager::Instance()->GetView(hint.get()).get());
        ASSERT_NE(helper, nullptr);
        EXPECT_FALSE(helper->IsHidden());
        EXPECT_FLOAT_EQ(helper->GetAlpha(), 1.0f);
        const xguiText& text = helper->GetLabel()->GetText();
        EXPECT_EQ(text.GetText(), refusal.text);
        EXPECT_GT(helper->GetLabel()->GetWidth(), 0.0f);
        EXPECT_LE(text.GetRawWidth(), helper->GetLabel()->GetWidth()) << "the line runs past the strip";
    }
    ExpectNothingLogged();
}

} // namespace
