// Texts in the fonts of a resource library inside a password-protected pack (DejaVu Sans from Debian's
// fonts-dejavu-core), drawn through the OpenGL driver (under Xvfb with Mesa's software rasterizer) and
// compared with tests/text/golden/text.png: the nine alignments, a wrapped and a clipped paragraph, a turned
// line, and bold, italic and stroked faces.
// Tolerance: a pixel differs when any colour channel is more than 8 away from the golden's; up to 40 such
// pixels (glyph edges under another rasterisation) are accepted. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the
// golden anew from what is drawn; look at it before committing.

#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "render/RenderResources.h"
#include "render/hgeSprite.h"
#include "resources/DataSource.h"
#include "resources/FileHandler.h"
#include "resources/LibraryHandler.h"
#include "resources/LibraryLoader.h"
#include "resources/Loader.h"
#include "resources/ResourceManager.h"
#include "resources/ZipWriter.h"
#include "tests/support/LibraryLoading.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gl/GoldenWindow.h"
#include "text/FontResource.h"
#include "text/TextAlignment.h"
#include "text/hgexText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace hgexFonts;

constexpr int kChannelTolerance = 8;
constexpr int kPixelsAllowed = 40;
constexpr uint32_t kWidth = 256, kHeight = 192;
const char* const kPackPassword = "ledger-text";

const char* const kLibrary = R"(<resources>
  <resource type="fontx" name="body">
    <param name="filename" value="fonts/sans.ttf"/><param name="size" value="12"/>
  </resource>
  <resource type="fontx" name="bold">
    <param name="filename" value="fonts/sans.ttf"/><param name="size" value="16"/><param name="bold" value="1"/>
    <param name="color" value="1 0.8 0.3 1"/>
  </resource>
  <resource type="fontx" name="italic">
    <param name="filename" value="fonts/sans.ttf"/><param name="size" value="16"/><param name="italic" value="1"/>
    <param name="color" value="0.5 0.9 1 1"/>
  </resource>
  <resource type="fontx" name="stroke">
    <param name="filename" value="fonts/sans.ttf"/><param name="size" value="20"/><param name="stroke" value="1"/>
    <param name="color" value="0.6 1 0.5 1"/><param name="tracking" value="1"/>
  </resource>
</resources>)";

class TextGoldenImageTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!TestSupport::GoldenWindow::HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        const std::string face = TestSupport::ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        ASSERT_FALSE(face.empty()) << "fonts-dejavu-core is not installed";
        FileSystem::ZipWriter pack;
        FileSystem::ZipWriter::EntryOptions secret;
        secret.password = kPackPassword;
        ASSERT_TRUE(pack.AddFile("fonts/sans.ttf", face, secret));
        ASSERT_TRUE(pack.AddFile("library.xml", kLibrary, secret));
        ASSERT_TRUE(pack.Save(folder / "content.pak"));

        DataSource::DestroyInstance();
        ASSERT_TRUE(DataSource::Instance()->MountPack((folder / "content.pak").c_str(), kPackPassword));
        Resources::InitTypeTable();
        Resources::RegisterHandler(new Resources::RawHandler());
        Resources::RegisterHandler(new Resources::DocumentHandler());
        Resources::RegisterHandler(new Resources::LibraryHandler());
        RegisterRenderResourceHandlers();
        RegisterFontResourceHandlers();

        window.Open(settings, kWidth, kHeight);
        device = window.MakeActiveDevice();
        ASSERT_NE(device, nullptr);
    }

    void TearDown() override
    {
        Resources::Library::Manager::DestroyInstance();
        Resources::Loader::DestroyInstance();
        Resources::Shutdown();
        Resources::UnregisterHandlers();
        DataSource::DestroyInstance();
        window.Close();
    }

    static hgeRect Rect(float x, float y, float width, float height)
    {
        hgeRect rect;
        rect.x1 = x, rect.y1 = y, rect.x2 = x + width, rect.y2 = y + height;
        return rect;
    }

    static void Draw()
    {
        hgexFont* body = Resources::GetFontX(ResourceName("body"));
        hgexFont* bold = Resources::GetFontX(ResourceName("bold"));
        hgexFont* italic = Resources::GetFontX(ResourceName("italic"));
        hgexFont* stroke = Resources::GetFontX(ResourceName("stroke"));
        ASSERT_TRUE(body && bold && italic && stroke);

        // The nine alignments of one word in a 120 x 60 rectangle.
        hgexText label;
        label.SetFont(body);
        label.SetText("ab");
        const int32_t across[3] = {kAlignLeft, kAlignCenter, kAlignRight};
        const int32_t down[3] = {kAlignTop, kAlignMiddle, kAlignBottom};
        for (int32_t row = 0; row < 3; ++row)
            for (int32_t column = 0; column < 3; ++column)
            {
                label.SetTextAlignment(across[column] | down[row]);
                label.Render(Rect(4, 4, 120, 60));
            }

        // A paragraph wrapped to its box, centred line by line, and one clipped after two lines.
        hgexText paragraph;
        paragraph.SetFont(body);
        paragraph.SetWordWrap(true);
        paragraph.SetLineAlignment(kAlignCenter);
        paragraph.SetText("The quick brown fox jumps over the lazy dog.\\nA second paragraph.");
        paragraph.Render(Rect(132, 4, 120, 60));
        hgexText clipped;
        clipped.SetFont(body);
        clipped.SetColor(0xFFFFC0C0u);
        clipped.SetWordWrap(true);
        clipped.SetClipToHeight(true);
        clipped.SetText("Only two lines of this longer paragraph stay inside the box.");
        clipped.Render(Rect(132, 70, 120, 34));

        // A turned line about its centre.
        hgexText turned;
        turned.SetFont(bold);
        turned.SetTextAlignment(kAlignCenter | kAlignMiddle);
        turned.SetText("Turned");
        turned.RenderRotated(Rect(4, 70, 120, 60), -0.5f);

        hgexText styled;
        styled.SetFont(bold);
        styled.SetText("Bold");
        styled.RenderInRect(4, 140, 80, 24);
        styled.SetFont(italic);
        styled.SetText("Italic");
        styled.RenderInRect(72, 140, 80, 24);
        styled.SetFont(stroke);
        styled.SetText("Stroke");
        styled.RenderInRect(150, 136, 100, 30);
    }

    TestSupport::TempFolder folder;
    TestSupport::GoldenWindow window;
    GraphicsSettings settings;
    CSDLDirect3D9Device* device = nullptr; // owned by the device registry
};

TEST_F(TextGoldenImageTest, AlignmentsParagraphsAndFacesMatchGolden)
{
    TestSupport::LoadAndPublishLibrary("library.xml");
    ASSERT_TRUE(device->BeginScene(-1));
    device->Clear(0xFF203040u);
    Draw();
    device->EndScene();

    TestSupport::ExpectGolden(TestSupport::CaptureFrame(*device), "tests/text/golden/text.png", kChannelTolerance,
                              kPixelsAllowed);
}

} // namespace
