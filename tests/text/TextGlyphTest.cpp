#include "TextFixture.h"
#include "render/RenderCore.h"
#include "text/CTextRenderer.h"
#include "text/CTrueTypeFontRenderer.h"
#include "text/FontFace.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using hgexFonts::CFontSymbolMap;
using hgexFonts::GlyphInfo;

namespace
{

/// Whether the face has a visible glyph for `code` (no record is made).
bool Visible(const hgexFont& font, char16_t code)
{
    hgexFonts::RasterizedGlyph glyph;
    return hgexFonts::RasterizeGlyph(font.GetFace()->GetFace(), code, font.GetFace()->GetStyle(), glyph) &&
           glyph.width > 0 && glyph.height > 0;
}

/// The pixels of a rectangle of the texture, row after row.
std::vector<uint32_t> ReadPixels(int32_t texture, int32_t x, int32_t y, int32_t width, int32_t height)
{
    std::vector<uint32_t> pixels;
    const uint8_t* data = RenderCore::LockTexture(texture, true, 0, 0, 0, 0);
    const int32_t pitch = RenderCore::GetLockPitch(texture);
    if (!data)
        return pixels;
    for (int32_t row = y; row < y + height; ++row)
        for (int32_t column = x; column < x + width; ++column)
        {
            uint32_t pixel = 0;
            std::memcpy(&pixel, data + size_t(row) * size_t(pitch) + size_t(column) * 4u, 4);
            pixels.push_back(pixel);
        }
    RenderCore::UnlockTexture(texture, true);
    return pixels;
}

class TextGlyphs : public TextFixture
{
  protected:
    void Prepare(hgexFont& font, const std::u16string& text)
    {
        hgexFonts::CTrueTypeFontRenderer::Instance()->PrepareGlyphs(&font.GetSymbolMap(), text);
    }
};

TEST_F(TextGlyphs, FirstGlyphAndGrowthKeepPixels)
{
    hgexFont font;
    font.SetFace(LoadDejaVu(), 64, 0);
    ASSERT_TRUE(font.HasFace());
    CFontSymbolMap& map = font.GetSymbolMap();
    Prepare(font, u"A");
    const GlyphInfo* a = map.GetGlyph(u'A');
    ASSERT_TRUE(a);
    ASSERT_EQ(map.GetTextureWidth(), 256);
    ASSERT_EQ(map.GetTextureHeight(), 256);
    EXPECT_FLOAT_EQ(a->tx0, 0.5f / 256.0f);
    EXPECT_FLOAT_EQ(a->ty0, 0.5f / 256.0f);
    EXPECT_FLOAT_EQ(a->tx1, (float(a->width) + 1.5f) / 256.0f);
    // The glyph sits at (1, 1) inside a clear one-pixel border.
    const std::vector<uint32_t> cell = ReadPixels(map.GetTexture(), 0, 0, a->width + 2, a->height + 2);
    ASSERT_FALSE(cell.empty());
    EXPECT_EQ(cell.front(), 0u);
    uint32_t strongest = 0;
    for (uint32_t pixel : cell)
        strongest = std::max(strongest, pixel >> 24);
    EXPECT_EQ(strongest, 255u);

    std::vector<std::pair<int32_t, int32_t>> sizes{{256, 256}};
    char16_t code = u'!';
    for (; code < 0x2000 && sizes.back() != std::make_pair(1024, 1024); ++code)
    {
        Prepare(font, std::u16string(1, code));
        const std::pair<int32_t, int32_t> size{map.GetTextureWidth(), map.GetTextureHeight()};
        if (size == sizes.back())
            continue;
        sizes.push_back(size);
        SCOPED_TRACE(size.first * 10000 + size.second);
        // Earlier glyphs keep their pixels and place, their coordinates rescaled to the new size.
        EXPECT_EQ(ReadPixels(map.GetTexture(), 0, 0, a->width + 2, a->height + 2), cell);
        EXPECT_FLOAT_EQ(a->tx0 * float(size.first), 0.5f);
        EXPECT_FLOAT_EQ(a->ty1 * float(size.second), float(a->height) + 1.5f);
    }
    const std::vector<std::pair<int32_t, int32_t>> expected{
        {256, 256}, {256, 512}, {512, 512}, {512, 1024}, {1024, 1024}};
    EXPECT_EQ(sizes, expected);

    // Once the largest texture is full, the glyphs that find no room are kept as blanks of their advance, each
    // with a line in the log; what was placed stays.
    std::u16string rest;
    for (; code < 0x2000 && rest.size() < 400; ++code)
        if (!map.GetGlyph(code) && Visible(font, code))
            rest += code;
    log.Clear();
    Prepare(font, rest);
    EXPECT_EQ(map.GetTextureWidth(), 1024);
    EXPECT_EQ(map.GetTextureHeight(), 1024);
    size_t blanks = 0;
    for (char16_t kept : rest)
    {
        const GlyphInfo* glyph = map.GetGlyph(kept);
        ASSERT_TRUE(glyph);
        EXPECT_GT(glyph->advanceX, 0);
        blanks += glyph->HasBitmap() ? 0 : 1;
    }
    EXPECT_GT(blanks, 0u);
    EXPECT_EQ(log.Texts("support.fonts.truetype.renderer").size(), blanks);
    EXPECT_TRUE(map.GetGlyph(u'A'));
    EXPECT_TRUE(map.GetGlyph(rest.front()) && map.GetGlyph(rest.front())->HasBitmap());
}

TEST_F(TextGlyphs, BlanksStrokesAndUnmappedCharacters)
{
    const Resources::ResourceId face = LoadDejaVu();
    hgexFont plain, stroked;
    plain.SetFace(face, 20, 0);
    stroked.SetFace(face, 20, hgexFonts::kStyleStroke);
    Prepare(plain, u"H \n\x4E00");
    Prepare(stroked, u"H");

    const GlyphInfo* space = plain.GetSymbolMap().GetGlyph(u' ');
    ASSERT_TRUE(space);
    EXPECT_FALSE(space->HasBitmap());
    EXPECT_GT(space->advanceX, 0);
    EXPECT_FALSE(plain.GetSymbolMap().GetGlyph(u'\n')) << "a character the face does not map gets no glyph";
    EXPECT_FALSE(plain.GetSymbolMap().GetGlyph(0x4E00));

    // A stroked glyph sits one pixel higher than its stroked bitmap says.
    for (hgexFont* font : {&plain, &stroked})
    {
        hgexFonts::RasterizedGlyph raster;
        ASSERT_TRUE(hgexFonts::RasterizeGlyph(font->GetFace()->GetFace(), u'H', font->GetFace()->GetStyle(), raster));
        const GlyphInfo* h = font->GetSymbolMap().GetGlyph(u'H');
        ASSERT_TRUE(h);
        EXPECT_EQ(h->top, raster.top + (font == &stroked ? 1 : 0));
        EXPECT_FLOAT_EQ(h->topF, float(h->top));
    }

    // The space advances the pen but draws no quad.
    hgexText text;
    text.SetFont(&plain);
    text.SetText("H H");
    ASSERT_TRUE(device->BeginScene(-1));
    text.RenderInRect(0, 0, 200, 50);
    device->EndScene();
    ASSERT_EQ(device->vertices.size(), 8u);
    const float step = float(plain.GetSymbolMap().GetGlyph(u'H')->advanceX + space->advanceX);
    EXPECT_FLOAT_EQ(device->vertices[4].x - device->vertices[0].x, step);
}

TEST_F(TextGlyphs, FaceKeysAndMessages)
{
    struct Case
    {
        uint32_t style;
        const char* key;
    };
    for (const Case& c : {Case{0, "main-24"}, Case{1, "main-24-b"}, Case{3, "main-24-bi"}, Case{4, "main-24-s"},
                          Case{7, "main-24-bis"}})
        EXPECT_EQ(hgexFonts::MakeFaceKey("main", 24, c.style), c.key);

    const Resources::ResourceId face = LoadDejaVu("main");
    hgexFonts::FontFace bold(face, 16, 9);
    EXPECT_EQ(bold.GetStyle(), 1u) << "only the three style bits are kept";
    EXPECT_EQ(bold.GetKey(), "main-16-b");
    EXPECT_TRUE(bold.Acquire());
    EXPECT_TRUE(bold.Acquire());

    TestSupport::WriteFile(folder / "fonts/bad.ttf", "these bytes are no font");
    LoadLibrary("more.xml",
                Entry("resource", "bad", Param("filename", "fonts/bad.ttf"), "immediate=\"1\" auto-acquire=\"1\"") +
                    Entry("resource", "missing", Param("filename", "fonts/none.ttf")));
    hgexFonts::FontFace none(Resources::MakeId(Resources::kRawTypeId, 4000), 16, 0);
    hgexFonts::FontFace missing(Named(Resources::kRawTypeId, "missing")->Id(), 16, 0);
    hgexFonts::FontFace bad(Named(Resources::kRawTypeId, "bad")->Id(), 16, 2);
    hgexFonts::FontFace sizeless(face, 0, 0);
    // Glyphs taller than the largest glyph texture could never be packed, and each would be rasterised again
    // at every preparation: such a size is not taken.
    hgexFonts::FontFace oversized(face, 1025, 0);
    log.Clear();
    for (hgexFonts::FontFace* failing : {&none, &missing, &bad, &sizeless, &oversized})
    {
        EXPECT_FALSE(failing->Acquire());
        EXPECT_FALSE(failing->GetFace());
    }
    const std::vector<std::string> expected{
        "Failed to load TTF resource ()", "Failed to load TTF resource (missing)",
        "TTF resource acquired (bad)",    "Failed to create font face (bad-16-i)",
        "TTF resource acquired (main)",   "Failed to set font face size (main-0)",
        "TTF resource acquired (main)",   "Failed to set font face size (main-1025)"};
    EXPECT_EQ(log.Texts("support.fonts.truetype.face"), expected);

    // A font whose face failed prepares nothing and draws nothing.
    hgexFont broken;
    broken.SetFace(Named(Resources::kRawTypeId, "bad")->Id(), 16, 0);
    EXPECT_FALSE(broken.HasFace());
    hgexText text;
    text.SetFont(&broken);
    text.SetText("text");
    EXPECT_EQ(broken.GetSymbolMap().GetTexture(), -1);
    EXPECT_FLOAT_EQ(text.GetMeasuredWidth(), 0.0f);
}

TEST_F(TextGlyphs, FaceOutlivesItsResourcesBytes)
{
    const Resources::ResourceId face = LoadDejaVu();
    hgexFont font;
    font.SetFace(face, 18, 0);
    Prepare(font, u"a");
    // The raw resource goes away; the face still reads the file for new glyphs.
    const Resources::EntityPtr raw = Resources::Find(face);
    ASSERT_TRUE(raw && Resources::GetHandler(face)->Release(raw));
    EXPECT_FALSE(Resources::GetFileBuffer(Resources::GetInstance(raw).get()));
    Prepare(font, u"bcdefg");
    EXPECT_TRUE(font.GetSymbolMap().GetGlyph(u'g'));

    // Binding the same face again does nothing; another style starts over with new glyphs.
    const hgexFonts::FontFace* bound = font.GetFace();
    font.SetFace(face, 18, 0);
    EXPECT_EQ(font.GetFace(), bound);
    font.SetFace(LoadDejaVu("again"), 18, hgexFonts::kStyleBold);
    EXPECT_EQ(font.GetFace()->GetKey(), "again-18-b");
    EXPECT_FALSE(font.GetSymbolMap().GetGlyph(u'a'));
    EXPECT_EQ(font.GetSymbolMap().GetTexture(), -1);
    EXPECT_FLOAT_EQ(font.GetParams().size, 18.0f);
}

TEST_F(TextGlyphs, LostTextureIsRasterisedAgain)
{
    hgexFont font;
    font.SetFace(LoadDejaVu(), 200, 0);
    CFontSymbolMap& map = font.GetSymbolMap();
    Prepare(font, u"W");
    ASSERT_TRUE(map.GetGlyph(u'W'));
    ASSERT_EQ(map.GetTextureHeight(), 256);

    // The second large glyph needs a larger texture, which cannot be made: the glyphs go with the old one.
    device->failTextures = true;
    log.Clear();
    Prepare(font, u"M");
    EXPECT_EQ(map.GetTexture(), -1);
    EXPECT_FALSE(map.GetGlyph(u'W'));
    EXPECT_FALSE(map.GetGlyph(u'M'));
    EXPECT_TRUE(map.GetFreeRects().empty());
    EXPECT_TRUE(log.Contains("Failed to create the glyph texture (256 x 512)"));

    device->failTextures = false;
    Prepare(font, u"WM");
    EXPECT_TRUE(map.GetGlyph(u'W'));
    EXPECT_TRUE(map.GetGlyph(u'M'));
    EXPECT_EQ(map.GetTextureHeight(), 512);

    // A new filter flag makes the texture anew with the same pixels.
    const GlyphInfo* w = map.GetGlyph(u'W');
    const int32_t old = map.GetTexture();
    const std::vector<uint32_t> cell = ReadPixels(old, 0, 0, w->width + 2, w->height + 2);
    font.SetFilter(true);
    EXPECT_NE(map.GetTexture(), old);
    EXPECT_FALSE(Resources::Find(Resources::ResourceId(old))) << "the old texture is freed";
    EXPECT_EQ(ReadPixels(map.GetTexture(), 0, 0, w->width + 2, w->height + 2), cell);
}

TEST_F(TextGlyphs, DrawingPlacesGlyphsByAlignment)
{
    hgexFont font;
    FillFixedGlyphs(font);
    font.GetRenderer().SetColor(0xFF102030u);
    font.GetRenderer().SetDepth(0.25f);
    hgexText text;
    text.SetFont(&font);
    EXPECT_EQ(text.GetColor(), 0xFF102030u) << "the font's defaults come with it";
    text.SetText("Hi");
    text.SetTextAlignment(66); // right, middle
    ASSERT_TRUE(device->BeginScene(-1));
    text.RenderInRect(0, 0, 200, 100);
    // Word wrap with a box of 0 x 0 draws the unwrapped layout.
    text.SetTextAlignment(0);
    text.SetWordWrap(true);
    text.SetText("ab cd ef");
    text.RenderInRect(10, 120, 0, 0);
    device->EndScene();

    // The 20 x 16 block against the right edge, centred on y 50; lines raised to their tallest glyph.
    const std::vector<std::pair<float, float>> expected{{180.5f, 41.5f}, {190.5f, 41.5f}, {10.5f, 119.5f},
                                                        {20.5f, 119.5f}, {35.5f, 119.5f}, {45.5f, 119.5f},
                                                        {60.5f, 119.5f}, {70.5f, 119.5f}};
    EXPECT_EQ(QuadCorners(), expected);
    ASSERT_GE(device->vertices.size(), 4u);
    const Graphics::Vertex& bottomRight = device->vertices[2];
    EXPECT_FLOAT_EQ(bottomRight.x, 189.5f);
    EXPECT_FLOAT_EQ(bottomRight.y, 52.5f);
    EXPECT_EQ(bottomRight.color, 0xFF102030u);
    EXPECT_FLOAT_EQ(bottomRight.z, 0.25f);
    EXPECT_FLOAT_EQ(bottomRight.u, 1.0f);
}

TEST_F(TextGlyphs, LongLineIsDrawnWholeAfterANearlyFullBatch)
{
    hgexFont font;
    FillFixedGlyphs(font);
    hgexText text;
    text.SetFont(&font);
    text.SetText("ABCDEFGHIJKLMNOPQRST");
    ASSERT_TRUE(device->BeginScene(-1));
    Graphics::Quad quad{};
    quad.texture = -1;
    quad.blend = Graphics::BlendDefault;
    for (int32_t i = 0; i < CSDLDirect3D9Device::kQuadCapacity - 3; ++i)
        device->DrawQuad(&quad);
    text.RenderInRect(0, 0, 400, 50);
    device->EndScene();
    EXPECT_EQ(device->batches, (std::vector<int32_t>{3, 17}));
    EXPECT_EQ(device->vertices.size(), 80u);
    EXPECT_EQ(device->DrawnPrimitives(), uint32_t(CSDLDirect3D9Device::kQuadCapacity - 3 + 20) * 2u);
    EXPECT_FLOAT_EQ(device->vertices.back().x, 190.5f) << "the last glyph in its place";

    // Outside a frame the device gives no room at all: the line is skipped with a warning.
    device->ClearRecords();
    log.Clear();
    text.RenderInRect(0, 0, 400, 50);
    EXPECT_TRUE(device->vertices.empty());
    EXPECT_EQ(log.Texts("fonts.text.renderer.ex"),
              std::vector<std::string>{"Text line is too large: 0 available, 20 required"});
}

TEST_F(TextGlyphs, GlyphsLargerThanHalfTheLargestTextureArePlacedOrRefusedOnce)
{
    hgexFont font;
    font.SetFace(LoadDejaVu(), 600, 0);
    ASSERT_TRUE(font.HasFace());
    CFontSymbolMap& map = font.GetSymbolMap();
    hgexFonts::RasterizedGlyph raster;
    ASSERT_TRUE(hgexFonts::RasterizeGlyph(font.GetFace()->GetFace(), u'W', 0, raster));
    ASSERT_GT(raster.width + 2, 512) << "wider than half the largest texture";

    // The texture grows at once to a size whose gained space holds the glyph, and the text after it finds room too.
    Prepare(font, u"Wa");
    const GlyphInfo* w = map.GetGlyph(u'W');
    ASSERT_TRUE(w && w->HasBitmap());
    EXPECT_EQ(map.GetTextureWidth(), 1024);
    EXPECT_LE(w->tx1, 1.0f);
    uint32_t strongest = 0;
    const int32_t left = int32_t(w->tx0 * 1024.0f), top = int32_t(w->ty0 * float(map.GetTextureHeight()));
    for (uint32_t pixel : ReadPixels(map.GetTexture(), left, top, w->width + 1, w->height + 1))
        strongest = std::max(strongest, pixel >> 24);
    EXPECT_EQ(strongest, 255u);
    ASSERT_TRUE(map.GetGlyph(u'a'));
    EXPECT_TRUE(map.GetGlyph(u'a')->HasBitmap());

    // Glyphs that find no room even in the largest texture are refused once each, with a line in the log, and drawn
    // as blanks of their advance; the characters after them are laid out.
    const std::u16string text = u"MQ@%&BDGHKNORUmw";
    log.Clear();
    Prepare(font, text);
    const std::vector<std::string> refused = log.Texts("support.fonts.truetype.renderer");
    ASSERT_FALSE(refused.empty());
    size_t blanks = 0;
    for (char16_t code : text)
    {
        SCOPED_TRACE(int(code));
        const GlyphInfo* glyph = map.GetGlyph(code);
        ASSERT_TRUE(glyph) << "no character vanishes";
        EXPECT_GT(glyph->advanceX, 0);
        blanks += glyph->HasBitmap() ? 0 : 1;
    }
    EXPECT_EQ(blanks, refused.size());
    EXPECT_NE(refused.front().find("drawn blank"), std::string::npos) << refused.front();
    const size_t rasterised = map.GetRasterised().size();
    hgexText shown;
    shown.SetFont(&font);
    shown.AssignWide(text.c_str());
    shown.AssignWide((text + u"W").c_str());
    EXPECT_EQ(map.GetRasterised().size(), rasterised) << "nothing is rasterised again";
    EXPECT_EQ(log.Texts("support.fonts.truetype.renderer").size(), refused.size()) << "nor logged again";
    ASSERT_TRUE(shown.GetRawLayout());
    EXPECT_EQ(shown.GetRawLayout()->GetSymbolCount(), int32_t(text.size() + 1));
}

} // namespace
