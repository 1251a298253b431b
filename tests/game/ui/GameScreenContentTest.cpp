// The sample game's content of the game screen, read from the built pack: the panels' pictures, arrow and button
// animations, fonts and the mini-games' descriptions, as the panels pick them up.
#include "UiFixture.h"

#include "game/screens/uiGameScreenPanels.h"
#include "game/screens/uiInventory.h"
#include "gui/xguiButtonWidget.h"
#include "gui/xguiTextWidget.h"
#include "render/SpriteResource.h"
#include "render/hgeAnimation.h"
#include "tests/render/FakeDevice.h"
#include "text/FontResource.h"

using namespace UiTest;

namespace
{

// Each test gets its own ResourceScope with the sample pack mounted on top of it, so the scope
// must exist before MountSamplePack runs. TearDown undoes this in reverse order: the base fixture
// is torn down first and the scope is released last.
class GameScreenContentTest : public UiTest::UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::UiTest::SetUp();
        resources = std::make_unique<ResourceScope>();
        ResourceScope::MountSamplePack();
    }
    void TearDown() override
    {
        UiTest::UiTest::TearDown();
        resources.reset();
    }

    FakeGraphics graphics{false};
    std::unique_ptr<ResourceScope> resources;
};

TEST_F(GameScreenContentTest, TheSampleHoldsThePanelsPicturesFontsAndDescriptions)
{
    // Both libraries are loaded and published before any lookup, so every GetFontX, GetSprite and
    // GetAnimation call below resolves against what they publish. The streamed name on a failed
    // EXPECT tells which of the four fonts is missing.
    TestSupport::LoadAndPublishLibrary("libraries/lib-fonts.xml");
    TestSupport::LoadAndPublishLibrary("libraries/lib-ui.xml");
    for (const char* font : {"font-clayplate", "font-uipanel-title", "font-mainmenubutton", "font-ui-minigame-descr"})
        EXPECT_NE(Resources::GetFontX(ResourceName(font)), nullptr) << font;
    // Each width and height is the sprite's size as GetWidth and GetHeight report it. Comparing
    // one Vector2 rather than two floats makes a failure show both dimensions at once.
    const struct
    {
        const char* name;
        float width, height;
    } sprites[] = {{"ui-inventory-shadow", 643, 77},    {"ui-inventory-separators", 490, 79},
                   {"ui-inventory-twirl", 70, 70},      {"ui-panel", 1024, 118},
                   {"ui-hintbar-device", 110, 120},     {"ui-ho-panel", 641, 77},
                   {"ui-lightoutsmartphone", 130, 151}, {"ui-lightinsmartphone", 130, 117}};
    for (const auto& s : sprites)
    {
        // SCOPED_TRACE names the sprite in every failure inside this pass. ASSERT_NE ends the
        // whole test at the first missing sprite, before its size would be read through a null
        // pointer.
        SCOPED_TRACE(s.name);
        const hgeSprite* sprite = Resources::GetSprite(ResourceName(s.name));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(Vector2<float>(sprite->GetWidth(), sprite->GetHeight()), Vector2<float>(s.width, s.height));
    }
    const struct
    {
        const char* name;
        int frames;
    } animations[] = {{"ui-inventory-btn-left", 4}, {"ui-inventory-btn-right", 4}, {"ui-button-mainmenu", 2}};
    for (const auto& a : animations)
    {
        const hgeAnimation* animation = Resources::GetAnimation(ResourceName(a.name));
        ASSERT_NE(animation, nullptr) << a.name;
        // The expected count is what GetFrames reports for the animation as loaded, for example 4
        // frames for each inventory arrow.
        EXPECT_EQ(animation->GetFrames(), a.frames) << a.name;
    }

    // The interfaces are created only after the libraries are published, so the panels built here
    // find the pictures and fonts checked above. That is what the two non-null checks on the back
    // button's sprite and the title's font rely on.
    uiManager* interfaces = Interfaces();
    interfaces->CreateInterfaces();
    auto* inventory = dynamic_cast<uiInventory*>(interfaces->GetInventory());
    ASSERT_NE(inventory, nullptr);
    EXPECT_NE(inventory->GetBackButton()->GetSprite(), nullptr);
    EXPECT_NE(inventory->GetTitle()->GetText().GetFont(), nullptr);
    auto* minigame = dynamic_cast<uiMinigame*>(interfaces->GetMinigamePanel());
    ASSERT_NE(minigame, nullptr);
    // The check only needs "lockbox" to appear somewhere in the description's narrow text. It does
    // not compare the whole string.
    minigame->SetDescription("lockbox");
    EXPECT_NE(minigame->GetDescription()->GetText().GetNarrowSource().find("lockbox"), std::string::npos);
}

} // namespace
