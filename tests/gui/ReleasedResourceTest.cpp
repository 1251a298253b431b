/*
 * Checks that widgets showing a library's sprite, animation and font draw nothing and stop
 * consulting those objects once the library is released, and that one warning is logged for each
 * resource still in use. SetUp mounts a temporary folder and registers the resource handlers. It
 * then writes a white 64 x 16 PNG, a font file that holds no face, and ui.xml. It loads the
 * library and keeps its entity so the test can release it through its handler. DrawnQuads counts
 * both single quads and batched glyphs, so the draws before and after the release compare as plain
 * totals.
 */
#include "WidgetFixture.h"

#include "gui/xguiButtonWidget.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiTextFieldWidget.h"
#include "gui/xguiTextWidget.h"
#include "render/RenderResources.h"
#include "render/SpriteResource.h"
#include "render/hgeAnimation.h"
#include "resources/DataSource.h"
#include "resources/FileHandler.h"
#include "resources/Handler.h"
#include "resources/LibraryHandler.h"
#include "resources/LibraryLoader.h"
#include "resources/Loader.h"
#include "resources/ResourceManager.h"
#include "tests/resources/TestPng.h"
#include "tests/support/LibraryLoading.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "text/FontResource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace GuiTesting;

namespace
{

// Widgets showing the sprite, animation and font of one resource library. The font's file is no TrueType face, so
// its glyphs are the fixed ones the test fills in.
class ReleasedResourceTest : public WidgetTest
{
  protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        DataSource::DestroyInstance();
        DataSource::Instance()->Mount(folder.Path());
        Resources::InitTypeTable();
        Resources::RegisterHandler(new Resources::RawHandler());
        Resources::RegisterHandler(new Resources::DocumentHandler());
        Resources::RegisterHandler(new Resources::LibraryHandler());
        RegisterRenderResourceHandlers();
        RegisterFontResourceHandlers();

        // 64 * 16 * 4 bytes of 0xFF make an opaque white texture; the sprite and the animation
        // both cut 16 x 16 frames from it.
        TestSupport::WriteFile(folder / "art.png", TestPng::Encode(64, 16, 6, std::vector<uint8_t>(64 * 16 * 4, 0xFF)));
        TestSupport::WriteFile(folder / "label.ttf", "fixed glyphs only");
        const char* const entries =
            R"(<resource type="texture" name="art"><param name="filename" value="art.png"/></resource>)"
            R"(<resource type="sprite" name="picture"><param name="texture" value="art"/>)"
            R"(<param name="rect" value="0 0 16 16"/></resource>)"
            R"(<resource type="animation" name="states"><param name="texture" value="art"/>)"
            R"(<param name="rect" value="0 0 16 16"/><param name="frames" value="4"/></resource>)"
            R"(<resource type="fontx" name="label"><param name="filename" value="label.ttf"/></resource>)";
        TestSupport::WriteFile(folder / "ui.xml", std::string("<resources>") + entries + "</resources>");
        TestSupport::LoadAndPublishLibrary("ui.xml");
        // The library entity is looked up by its file name under the library type, and the test
        // later hands it to its handler's Release.
        library = Resources::FindByName(Resources::kLibraryTypeId, ResourceName("ui.xml"));
        ASSERT_TRUE(library);
        ASSERT_TRUE(Resources::GetFontX(ResourceName("label")));
        // The font has no real glyphs, so the fixed ones are filled in before any widget measures
        // text.
        FillFixedGlyphs(*Resources::GetFontX(ResourceName("label")));
    }
    void TearDown() override
    {
        // Resources are torn down in the reverse order of SetUp, and the base fixture goes last
        // since SetUp called it first.
        Resources::Library::Manager::DestroyInstance();
        Resources::Loader::DestroyInstance();
        Resources::Shutdown();
        Resources::UnregisterHandlers();
        DataSource::DestroyInstance();
        WidgetTest::TearDown();
    }

    template <class T> T* Add(float x, float y, float width, float height)
    {
        auto* widget = new T;
        widget->SetSizeRaw(width, height);
        Root()->AddChild(widget);
        widget->SetPosition(x, y);
        return widget;
    }

    /// Every quad the tree draws: single ones (pictures) and those of batches (texts).
    size_t DrawnQuads()
    {
        // Batches are cleared first so that only those of this draw are counted.
        graphics.device->batches.clear();
        size_t count = Draw().size();
        for (const FakeDevice::Batch& batch : graphics.device->batches)
            count += batch.type > 0 ? batch.vertices.size() / size_t(batch.type) : 0;
        return count;
    }

    TestSupport::TempFolder folder;
    TestSupport::LogCapture log;
    Resources::EntityPtr library;
};

TEST_F(ReleasedResourceTest, WidgetsDrawNothingOnceTheLibraryIsReleased)
{
    hgeSprite* picture = Resources::GetSprite(ResourceName("picture"));
    hgeAnimation* states = Resources::GetAnimation(ResourceName("states"));
    hgexFont* label = Resources::GetFontX(ResourceName("label"));
    ASSERT_TRUE(picture && states);
    auto* image = Add<xguiImageWidget>(0, 0, 16, 16);
    image->SetSprite(picture);
    auto* animated = Add<xguiImageWidget>(20, 0, 16, 16);
    animated->SetAnimation(states);
    auto* button = Add<xguiButtonWidget>(40, 0, 16, 16);
    button->SetSprite(states);
    button->SetStateFrame(xguiButton::StateNormal, 1);
    auto* text = Add<xguiTextWidget>(0, 20, 100, 20);
    text->GetText().SetFont(label);
    text->GetText().SetText("Hi");
    auto* field = Add<xguiTextFieldWidget>(0, 40, 100, 20);
    field->GetTextView().SetFont(label);
    field->SetText(u"abc");
    // Three single quads come from the image, animation and button, two glyphs from "Hi" and three
    // from "abc". The field is not focused, so it draws no caret quad.
    ASSERT_EQ(DrawnQuads(), 3u + 2u + 3u);

    // The log is cleared so that only warnings from the release are compared.
    log.Clear();
    Resources::GetHandler(library->Id())->Release(library);
    ASSERT_FALSE(Resources::GetSprite(ResourceName("picture")));
    // An update runs between the release and drawing, as it would in a frame.
    Root()->Update(0.5f);
    EXPECT_EQ(DrawnQuads(), 0u);
    // Sizes, frames and caret ask the objects no more.
    EXPECT_FLOAT_EQ(image->GetPicture().GetWidth(), 0.0f);
    EXPECT_EQ(animated->GetAnimation(), nullptr);
    EXPECT_EQ(button->GetSprite(), nullptr);
    // Moving the caret and setting new text after the release must still draw nothing.
    field->SetCaret(2);
    text->GetText().SetText("More");
    EXPECT_EQ(DrawnQuads(), 0u);
    std::vector<std::string> warnings = log.Texts("core.resources");
    // The warnings are sorted so the comparison does not depend on the order in which they are
    // logged.
    std::sort(warnings.begin(), warnings.end());
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Released while still in use: animation \"states\"; nothing draws it from now on",
                            "Released while still in use: font \"label\"; nothing draws it from now on",
                            "Released while still in use: sprite \"picture\"; nothing draws it from now on"}));
}

} // namespace
