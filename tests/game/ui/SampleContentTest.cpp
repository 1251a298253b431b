// The sample game's interface content, read from the built pack: the thirty interface strings, the fonts, the
// dialogs' pictures and the cursor definitions with every icon's picture.
#include "UiFixture.h"

#include "game/interface/uiArrowCursor.h"
#include "game/interface/uiClockCursor.h"
#include "game/screens/UiStartup.h"
#include "gui/CursorDefinitions.h"
#include "render/SpriteResource.h"
#include "render/hgeAnimation.h"
#include "resources/FileInstance.h"
#include "tests/render/FakeDevice.h"
#include "text/FontResource.h"

using namespace UiTest;

namespace
{

// Every test reads the sample pack, which is mounted after the base fixture is set up.
class SampleContentTest : public UiTest::UiTest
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

    // Built with the fixture, before SetUp runs, and kept for the whole test.
    FakeGraphics graphics{false};
    std::unique_ptr<ResourceScope> resources;
};

TEST_F(SampleContentTest, TheInterfaceLibraryHoldsEveryStringAndPicture)
{
    // Both libraries are published before any of the lookups below.
    TestSupport::LoadAndPublishLibrary("libraries/lib-fonts.xml");
    TestSupport::LoadAndPublishLibrary("libraries/lib-ui.xml");
    // The loop includes kLastIndex. On failure, the message names the string's key rather than its
    // index.
    for (int32_t index = uiLocalization::kFirstIndex; index <= uiLocalization::kLastIndex; ++index)
    {
        const std::string text = GetUIString(index);
        EXPECT_FALSE(text.empty()) << uiLocalization::Instance()->GetKey(index).str();
        // A text equal to kDummy fails the check just as an empty one does.
        EXPECT_NE(text, uiLocalization::kDummy);
    }
    for (const char* font :
         {"font-ui-dialog", "font-ui-itemtransfer-dialog-title", "font-ui-itemtransfer-dialog-title-stroke"})
        EXPECT_NE(Resources::GetFontX(ResourceName(font)), nullptr) << font;

    const struct
    {
        const char* name;
        float width, height;
    } sprites[] = {{"ui-yesno-back", 382, 282}, {"ui-itemtransfer-back", 390, 420}, {"ui-spr-balloon-hint", 96, 96}};
    for (const auto& s : sprites)
    {
        SCOPED_TRACE(s.name);
        const hgeSprite* sprite = Resources::GetSprite(ResourceName(s.name));
        // This ASSERT ends the whole test at the first missing sprite, and SCOPED_TRACE shows
        // which one it was.
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(Vector2<float>(sprite->GetWidth(), sprite->GetHeight()), Vector2<float>(s.width, s.height));
    }
    const hgeAnimation* button = Resources::GetAnimation(ResourceName("ui-button-generic-1"));
    ASSERT_NE(button, nullptr);
    // The button animation must have exactly two frames, each 150×40.
    EXPECT_EQ(button->GetFrames(), 2) << "normal and hovered";
    EXPECT_EQ(Vector2<float>(button->GetWidth(), button->GetHeight()), Vector2<float>(150, 40));
}

TEST_F(SampleContentTest, TheCursorDefinitionsMakeTheArrowWithItsIconsAndTheClock)
{
    // The cursor types are registered before the cursor library and its definitions are loaded.
    UI::RegisterCursorTypes();
    TestSupport::LoadAndPublishLibrary("libraries/lib-cursor.xml");
    ASSERT_TRUE(LoadCursorDefinitions(Resources::GetDocumentRootByName(ResourceName("cursors-def"))));

    // dynamic_cast yields null both when the cursor is missing and when it has another type, and
    // the ASSERT catches either case.
    auto* arrow = dynamic_cast<uiArrowCursor*>(xguiCursorManager::Instance()->FindCursor(Name("default")));
    ASSERT_NE(arrow, nullptr);
    for (const char* icon : {"arrow", "window", "eye", "gears", "balloon", "footprints"})
        EXPECT_NE(arrow->FindIcon(Name(icon))->GetPicture(), nullptr) << icon;
    // The icon anchor must sit at (30, 32) in the arrow's local space.
    EXPECT_EQ(arrow->GetIconAnchor()->GetLocalTransform().GetPosition(), Vector2<float>(30, 32));
    EXPECT_FLOAT_EQ(arrow->GetIconTimeShow(), 0.2f);

    auto* clock = dynamic_cast<uiClockCursor*>(xguiCursorManager::Instance()->FindCursor(Name("wait")));
    ASSERT_NE(clock, nullptr);
    EXPECT_NE(clock->GetFrameSprite(), nullptr);
    EXPECT_NE(clock->GetDialSprite(), nullptr);
    // The expected value is −π. EXPECT_FLOAT_EQ allows only a few ULPs of difference.
    EXPECT_FLOAT_EQ(clock->GetDialOmega(), -3.14159265f);
}

} // namespace
