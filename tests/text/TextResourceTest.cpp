/*
 * Loads font resources from a pack built at setup around the system's DejaVu Sans file, and checks
 * how fontx and font library entries become headers, instances and live fonts. SetUp writes the
 * TrueType file into a pack in the fixture's folder and mounts it, so every entry can name
 * fonts/face.ttf. XHeader and FontFile look an entry up by name and read its header or the raw
 * file resource its instance refers to. The tests cover defaults, each key given, legacy font
 * entries, failures, and what a text does once the library holding its font is released.
 */
#include "TextFixture.h"
#include "resources/ResourceAccess.h"
#include "resources/ZipWriter.h"
#include "text/CTextLayoutWrapper.h"
#include "text/CTextRenderer.h"
#include "text/FontFace.h"

#include <tinyxml.h>

#include <string>

using namespace Resources;

namespace
{

// Font entries over a TrueType file inside a pack.
class TextResources : public TextFixture
{
  protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        FileSystem::ZipWriter pack;
        // The face is read from the system font folder; the test stops early with a hint when the
        // font package is absent.
        const std::string face = TestSupport::ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        ASSERT_FALSE(face.empty()) << "fonts-dejavu-core is not installed";
        ASSERT_TRUE(pack.AddFile("fonts/face.ttf", face));
        ASSERT_TRUE(pack.Save(folder / "fonts.pak"));
        // Mounting makes fonts/face.ttf reachable for the entries each test loads.
        ASSERT_TRUE(DataSource::Instance()->MountPack((folder / "fonts.pak").c_str(), ""));
    }

    static FontXHeader* XHeader(const char* name)
    {
        EntityPtr entity = Named(kFontXTypeId, name);
        // Null when the entry is missing or its header is not a FontXHeader.
        return entity ? dynamic_cast<FontXHeader*>(entity->HeaderPart().get()) : nullptr;
    }
    static ResourceId FontFile(const char* name)
    {
        EntityPtr entity = Named(kFontXTypeId, name);
        auto* instance = entity ? dynamic_cast<FontXInstance*>(entity->InstancePart().get()) : nullptr;
        // kNoResource both when the entry is missing and when its instance holds no file, as after
        // release.
        return instance ? instance->fontFileId : kNoResource;
    }
};

TEST_F(TextResources, FontXWithOnlyAFileNameTakesTheDefaults)
{
    // Only filename is given, so every other field shows its default.
    LoadLibrary("fonts.xml", Entry("fontx", "plain", Param("filename", "fonts/face.ttf"), kAutoAcquire));
    const FontXHeader* header = XHeader("plain");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->size, 10);
    EXPECT_TRUE(header->wrapping);
    EXPECT_EQ(header->StyleBits(), 0u);
    EXPECT_FLOAT_EQ(header->scale, 1.0f);
    EXPECT_FLOAT_EQ(header->proportion, 1.0f);
    EXPECT_FLOAT_EQ(header->spacing, 1.0f);
    EXPECT_FLOAT_EQ(header->tracking, 0.0f);
    EXPECT_FLOAT_EQ(header->rotation, 0.0f);
    EXPECT_EQ(header->color, Color(1, 1, 1, 1));
    EXPECT_EQ(header->blendMode, 18);
    EXPECT_FLOAT_EQ(header->zorder, 0.5f);
    EXPECT_FALSE(header->filter);
    EXPECT_TRUE(header->keepSource);

    hgexFont* font = GetFontX(ResourceName("plain"));
    ASSERT_TRUE(font);
    // The formatted lookup builds the same name and must return the same font object.
    EXPECT_EQ(GetFontXF("pl%s", "ain"), font);
    ASSERT_TRUE(font->HasFace());
    EXPECT_EQ(font->GetFace()->GetSize(), 10);
    EXPECT_EQ(font->GetFace()->GetStyle(), 0u);
    // A size of 10 at spacing 1 gives a line height of 10.
    EXPECT_FLOAT_EQ(font->GetParams().lineHeight, 10.0f);
    EXPECT_TRUE(font->GetWrapping());
    EXPECT_EQ(font->GetRenderer().GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(font->GetRenderer().GetBlendMode(), 18);
    EXPECT_FLOAT_EQ(font->GetRenderer().GetDepth(), 0.5f);
}

TEST_F(TextResources, FontXKeysTakeEffect)
{
    const std::string keys = Param("filename", "fonts/face.ttf") + Param("size", "24") + Param("bold", "1") +
                             Param("stroke", "1") + Param("scale", "1.5") + Param("proportion", "2") +
                             Param("tracking", "1") + Param("spacing", "1.25") + Param("wrapping", "0") +
                             Param("color", "1 0 0 0.5") + Param("zorder", "0.25") + Param("filter", "1") +
                             Param("rotation", "30");
    LoadLibrary("fonts.xml", Entry("fontx", "styled", keys, kAutoAcquire) +
                                 Entry("fontx", "second", Param("filename", "fonts\\face.ttf"), kAutoAcquire));
    hgexFont* font = GetFontX(ResourceName("styled"));
    ASSERT_TRUE(font && font->HasFace());
    EXPECT_EQ(font->GetFace()->GetStyle(), 5u) << "bold and stroke";
    const hgexFonts::FontParams& p = font->GetParams();
    EXPECT_FLOAT_EQ(p.size, 24.0f);
    // The horizontal factor 3 equals scale 1.5 times proportion 2, and the line height 60 equals
    // 24 x 2 x spacing 1.25.
    EXPECT_FLOAT_EQ(p.horizontalFactor, 3.0f);
    EXPECT_FLOAT_EQ(p.tracking, 1.0f);
    EXPECT_FLOAT_EQ(p.lineHeight, 60.0f);
    // wrapping set to 0 selects character wrapping.
    EXPECT_EQ(font->GetLayoutWrapper().GetMode(), hgexFonts::CTextLayoutWrapper::Mode::Characters);
    // Colour "1 0 0 0.5" packs as alpha 0x7F over full red.
    EXPECT_EQ(font->GetRenderer().GetColor(), 0x7FFF0000u);
    EXPECT_FLOAT_EQ(font->GetRenderer().GetDepth(), 0.25f);
    EXPECT_TRUE(font->GetFilter());
    EXPECT_FLOAT_EQ(XHeader("styled")->rotation, 30.0f);

    // Both entries share one raw resource of the file.
    EXPECT_NE(FontFile("styled"), kNoResource);
    // The second entry spells the path with a backslash yet resolves to the same raw resource.
    EXPECT_EQ(FontFile("second"), FontFile("styled"));

    // A text with the font draws with its glyphs and defaults.
    hgexText text;
    text.SetFont(font);
    text.SetText("Hi");
    EXPECT_EQ(text.GetColor(), 0x7FFF0000u);
    EXPECT_GT(text.GetMeasuredWidth(), 0.0f);
    // -1 means no texture, so laying out "Hi" has rasterised glyphs into one.
    EXPECT_NE(font->GetSymbolMap().GetTexture(), -1);

    // Released, the fontx forgets its font and its file; the raw resource stays.
    EntityPtr styled = Named(kFontXTypeId, "styled");
    const ResourceId file = FontFile("styled");
    // The text lets go of the font first, so the font is not in use when it is released.
    text.SetFont(nullptr);
    ASSERT_TRUE(GetHandler(styled->Id())->Release(styled));
    EXPECT_FALSE(GetFontX(ResourceName("styled")));
    EXPECT_EQ(FontFile("styled"), kNoResource);
    EXPECT_TRUE(Find(file));
}

TEST_F(TextResources, FontEntriesAndFailures)
{
    LoadLibrary("fonts.xml", Entry("font", "legacy", Param("filename", "fonts/face.ttf") + Param("mipmap", "1"),
                                   "immediate=\"1\" auto-acquire=\"1\"") +
                                 Entry("fontx", "nowhere", Param("filename", "fonts/none.ttf"), kAutoAcquire));
    EntityPtr legacy = Named(kFontTypeId, "legacy");
    ASSERT_TRUE(legacy);
    // Deployed and ready as an entry, while its instance part still reports not ready.
    EXPECT_EQ(GetStatus(legacy), Status::Ready);
    EXPECT_TRUE(legacy->Has(EntityFlags::Deployed));
    EXPECT_FALSE(legacy->InstancePart()->IsReady());
    EXPECT_TRUE(dynamic_cast<FontHeader*>(legacy->HeaderPart().get())->filter);
    // The name is registered under the font type, which GetFontX does not return.
    EXPECT_FALSE(GetFontX(ResourceName("legacy")));

    EntityPtr nowhere = Named(kFontXTypeId, "nowhere");
    ASSERT_TRUE(nowhere);
    // A file missing from the pack marks the entry Failed and gives it no font.
    EXPECT_TRUE(nowhere->Has(EntityFlags::Failed));
    EXPECT_FALSE(GetFontX(ResourceName("nowhere")));

    // Without "filename" neither header reads.
    TiXmlDocument document;
    document.Parse("<resource><param name=\"size\" value=\"12\"/></resource>");
    EXPECT_FALSE(ReadFontXHeader(new FontXHeader(), document.RootElement()));
    EXPECT_FALSE(ReadFontHeader(new FontHeader(), document.RootElement()));

    // A font file that is gone by deployment fails it.
    EntityPtr orphan = Create(kFontXTypeId);
    ASSERT_TRUE(orphan);
    GetHeader(orphan);
    auto* instance = dynamic_cast<FontXInstance*>(GetInstance(orphan).get());
    ASSERT_TRUE(instance);
    // Points the instance at a raw id nothing was loaded under, so deployment finds no file.
    instance->fontFileId = MakeId(kRawTypeId, 4000);
    EXPECT_FALSE(DeployFontX(orphan));
    // A failed deployment leaves the instance without a font.
    EXPECT_FALSE(instance->font);
}

TEST_F(TextResources, ATextDrawsNothingOnceItsFontsLibraryIsReleased)
{
    // The library id is kept for the release below; the second library, holding "other", stays
    // loaded.
    const ResourceId library =
        LoadLibrary("fonts.xml", Entry("fontx", "body", Param("filename", "fonts/face.ttf"), kAutoAcquire));
    LoadLibrary("more.xml", Entry("fontx", "other", Param("filename", "fonts/face.ttf"), kAutoAcquire));
    hgexText text;
    text.SetFont(GetFontX(ResourceName("body")));
    text.SetText("Hello");
    // Each glyph is drawn as one quad of four vertices, so vertices over four counts glyphs:
    // "Hello" gives 5.
    auto draw = [&] {
        device->ClearRecords();
        EXPECT_TRUE(device->BeginScene(-1));
        text.RenderInRect(0, 0, 200, 50);
        device->EndScene();
        return device->vertices.size() / 4;
    };
    ASSERT_EQ(draw(), 5u);

    // The log is cleared so only messages from the release are compared.
    log.Clear();
    // The whole library is released while the text still holds its font.
    GetHandler(library)->Release(Find(library));
    ASSERT_FALSE(GetFontX(ResourceName("body")));
    EXPECT_EQ(draw(), 0u);
    EXPECT_FALSE(text.GetFont());
    EXPECT_FLOAT_EQ(text.GetMeasuredWidth(), 0.0f);
    EXPECT_FALSE(text.GetRawLayout()) << "its layout pointed into the font's glyphs";
    // Changing the text, its flags or its box touches nothing of the old font either.
    text.SetText("Again");
    text.SetWordWrap(true);
    text.SetScale(2.0f);
    EXPECT_EQ(draw(), 0u);
    // Exactly one warning, naming the font still in use.
    EXPECT_EQ(log.Texts("core.resources"),
              std::vector<std::string>{"Released while still in use: font \"body\"; nothing draws it from now on"});

    // Given another font, it draws again.
    text.SetFont(GetFontX(ResourceName("other")));
    EXPECT_EQ(draw(), 5u);
}

} // namespace
