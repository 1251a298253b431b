/*
 * Exercises text layout on a font filled with fixed glyphs: the builder's tree of paragraphs,
 * lines and words, its measures under font parameters, word and character wrapping, clipping to
 * the box height, and when a text lays itself out again. The TextLayout fixture fills the font
 * before each test and gives it to a text. Build drives the font's layout builder directly, while
 * the later tests go through the text's setters and read its fitted or raw layout. Shape flattens
 * any tree into a short string, so each expected layout fits in one table row.
 */
#include "TextFixture.h"
#include "text/CTextLayoutBuilder.h"
#include "text/CTextLayoutWrapper.h"
#include "text/LayoutBlocks.h"
#include "text/LayoutMeasure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using hgexFonts::Layout::Block;

namespace
{

/// The text of each line of a tree, paragraphs separated by "|" and lines by "/"; blanks shown as "_".
std::string Shape(const Block* root)
{
    // A null root, which Build returns for empty input, prints a marker distinct from the empty
    // shape of a tree with no glyphs.
    if (!root)
        return "<none>";
    std::string shape;
    for (const Block* paragraph = root->FirstChild(); paragraph; paragraph = paragraph->Next())
    {
        if (paragraph != root->FirstChild())
            shape += "|";
        for (const Block* line = paragraph->FirstChild(); line; line = line->Next())
        {
            if (line != paragraph->FirstChild())
                shape += "/";
            // Each word under a line is read as a symbol block; glyphs with a bitmap print x and
            // blank glyphs _, so "ab cd" gives xx_xx.
            for (const Block* word = line->FirstChild(); word; word = word->Next())
                for (const hgexFonts::GlyphInfo* glyph :
                     static_cast<const hgexFonts::Layout::BlockSymbols*>(word)->GetGlyphs())
                    shape += glyph->HasBitmap() ? "x" : "_";
        }
    }
    return shape;
}

class TextLayout : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Glyphs are filled before the font is handed to the text, so any layout the text makes
        // sees them.
        FillFixedGlyphs(font);
        text.SetFont(&font);
    }

    /// Builds the layout of `source` with the font's builder.
    hgexFonts::Layout::BlockPtr Build(const std::u16string& source, bool multiline = true, bool literal = false)
    {
        hgexFonts::Layout::BlockPtr root;
        hgexFonts::CTextLayoutBuilder& builder = font.GetLayoutBuilder();
        // The builder writes its result through the holder pointer; the holder is cleared
        // afterwards so the builder keeps no pointer to this local once Build returns.
        builder.SetHolder(&root);
        builder.SetMultiline(multiline);
        builder.SetLiteralLineBreaks(literal);
        builder.Build(0, source.c_str());
        builder.SetHolder(nullptr);
        // Empty input leaves root null, so measuring is skipped; otherwise the returned tree
        // already carries its sizes.
        if (root)
            root->MeasureIfDirty();
        return root;
    }

    hgexFont font;
    hgexText text;
};

TEST_F(TextLayout, BuildingParagraphsLinesAndWords)
{
    EXPECT_FALSE(Build(u"")) << "an empty string has no tree";
    struct Case
    {
        std::u16string source;
        bool multiline, literal;
        std::string shape;
    };
    // Each newline starts a paragraph and \r\n counts as two breaks; single-line mode keeps only
    // the text before the break, literal breaks neither split the paragraph nor add a glyph, and
    // U+4E00 adds no glyph of its own.
    const std::vector<Case> cases = {
        {u"ab cd", true, false, "xx_xx"}, {u"a\nb", true, false, "x|x"}, {u"a\n\nb", true, false, "x||x"},
        {u"a\r\nb", true, false, "x||x"}, {u"a\nb", false, false, "x"},  {u"a\nb", true, true, "xx"},
        {u"a\u4E00b", true, false, "xx"},
    };
    for (const Case& c : cases)
    {
        // Failures are labelled with the expected shape.
        SCOPED_TRACE(c.shape);
        EXPECT_EQ(Shape(Build(c.source, c.multiline, c.literal).get()), c.shape);
    }

    // Each blank run and each symbol run is a word; breaks leave one empty line fewer than their count.
    auto words = Build(u"a b");
    // Paragraph, then line, then three words: a, the blank, and b.
    EXPECT_EQ(words->FirstChild()->FirstChild()->ChildCount(), 3u);
    auto breaks = Build(u"a\n\n\nb");
    ASSERT_EQ(breaks->ChildCount(), 3u);
    // Three breaks give three paragraphs: a, one holding two empty lines, and b, so the line count
    // is 1 + 2 + 1 = 4.
    EXPECT_EQ(breaks->FirstChild()->Next()->ChildCount(), 2u);
    EXPECT_EQ(breaks->FirstChild()->Next()->FirstChild()->ChildCount(), 0u);
    EXPECT_EQ(breaks->GetLineCount(), 4);
}

TEST_F(TextLayout, MetricsAndMeasures)
{
    auto root = Build(u"ab c\nd");
    // With glyphs 10 wide and the space 5, the widest line "ab c" is 10 + 10 + 5 + 10 = 35, and
    // two lines of 10 make the height 20.
    EXPECT_FLOAT_EQ(root->Width(), 35.0f);
    EXPECT_FLOAT_EQ(root->Height(), 20.0f);
    // Five symbols: a, b, the blank, c and d; the newline is not counted.
    EXPECT_EQ(root->GetSymbolCount(), 5);
    hgexFonts::FontParams params;
    params.size = 16.0f;
    params.tracking = 2.0f;
    params.scale = 1.5f;
    params.spacing = 1.25f;
    params.Update();
    EXPECT_FLOAT_EQ(hgexFonts::GetBlockWidth(*root, params), 67.0f) << "(35 + 5 x 2) x 1.5";
    EXPECT_FLOAT_EQ(hgexFonts::GetBlockHeight(*root, params), 40.0f) << "2 lines x floor(16 x 1.25)";
    EXPECT_FLOAT_EQ(hgexFonts::GetBlockHeight(*root->FirstChild()->FirstChild(), params), 10.0f);

    // A deep copy measures the same and shares nothing.
    hgexFonts::Layout::BlockPtr copy(hgexFonts::Layout::CloneTree(*root));
    EXPECT_EQ(Shape(copy.get()), Shape(root.get()));
    EXPECT_FLOAT_EQ(copy->Width(), root->Width());
    EXPECT_FLOAT_EQ(copy->Height(), root->Height());
    // Distinct first paragraphs show the copy built children of its own instead of pointing at the
    // original's.
    EXPECT_NE(copy->FirstChild(), root->FirstChild());

    // Released blocks are taken again, the last released first.
    Block* paragraph = root->LastChild();
    paragraph->Release();
    // Take for the paragraph kind hands back the block just released, as a stack would.
    EXPECT_EQ(hgexFonts::Layout::BlockParagraph::Take(), paragraph);
    paragraph->Release();
}

TEST_F(TextLayout, WordWrapping)
{
    struct Case
    {
        std::u16string source;
        float width;
        std::string shape;
    };
    // Hello and world are 50 wide, the space 5.
    const std::vector<Case> cases = {
        {u"Hello world", 60.0f, "xxxxx_/xxxxx"},   {u"Hello world", 52.0f, "xxxxx/xxxxx"},
        {u"Hello world", 200.0f, "xxxxx_xxxxx"},   {u"Wonderful", 40.0f, "xxxxxxxxx/"},
        {u"aa bb cc\ndd", 30.0f, "xx_/xx_/xx|xx"},
    };
    // At 60 Hello and its blank (55) fit but world does not, so the blank ends the first line; at
    // 52 the blank is dropped at the break; Wonderful (90) overflows 40 and is followed by an
    // empty line; "aa " is 25, so each pair takes a line of 30.
    text.SetWordWrap(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shape);
        // The narrow copy keeps only the low byte of each char16_t, which is enough for these
        // ASCII sources.
        text.SetTextFromString(std::string(c.source.begin(), c.source.end()));
        text.SetBoxSize(c.width, 0.0f);
        EXPECT_EQ(Shape(text.GetFittedLayout()), c.shape);
        // The box is reset between cases so the next SetBoxSize is a real change.
        text.SetBoxSize(0.0f, 0.0f);
    }
    text.SetText("Wonderful");
    text.SetBoxSize(40.0f, 0.0f);
    // Two lines of 16: the overflowing word's and the empty one after it.
    EXPECT_FLOAT_EQ(text.GetMeasuredHeight(), 32.0f) << "the empty line after an overflowing word counts";
}

TEST_F(TextLayout, CharacterWrapping)
{
    // With the font's wrapping off, word wrap breaks inside words by characters.
    font.SetWrapping(false);
    text.SetWordWrap(true);
    struct Case
    {
        const char* source;
        float width;
        std::string shape;
    };
    // Four glyphs of 10 fit in 45; "ab " is 25 and "cd" brings it to exactly 45; a single glyph
    // wider than the box is still placed, one per line.
    const std::vector<Case> cases = {
        {"abcdefghij", 45.0f, "xxxx/xxxx/xx"},
        {"ab cdefgh", 45.0f, "xx_xx/xxxx"},
        {"W", 5.0f, "x"},
        {"WW", 5.0f, "x/x"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source);
        text.SetText(c.source);
        text.SetBoxSize(c.width, 0.0f);
        EXPECT_EQ(Shape(text.GetFittedLayout()), c.shape);
        text.SetBoxSize(0.0f, 0.0f);
    }

    // Negative tracking can use a word up while overflow remains; wrapping still ends, losing nothing.
    text.SetTracking(-4.0f);
    text.SetText("ab cd ef gh");
    text.SetBoxSize(3.0f, 0.0f);
    ASSERT_TRUE(text.GetFittedLayout());
    // Eleven symbols: the eight letters and three blanks all survive the wrap.
    EXPECT_EQ(text.GetFittedLayout()->GetSymbolCount(), 11);
}

TEST_F(TextLayout, ClippingToHeight)
{
    // Four lines 16 apart; a box of two and a half lines keeps two.
    text.SetText("A\nB\nC\nD");
    text.SetClipToHeight(true);
    text.SetBoxSize(100.0f, 40.0f);
    // A height of 40 holds two lines of 16 (32) but not a third, which would end at 48.
    EXPECT_EQ(text.GetFittedLayout()->GetLineCount(), 2);
    EXPECT_EQ(text.GetRawLayout()->GetLineCount(), 4);
    EXPECT_FLOAT_EQ(text.GetMeasuredHeight(), 64.0f) << "without word wrap the raw layout is measured";
    text.SetWordWrap(true);
    // With word wrap on, the fitted and clipped layout is measured: two lines, 32.
    EXPECT_FLOAT_EQ(text.GetMeasuredHeight(), 32.0f);
    // Lines ending exactly at the limit stay.
    text.SetBoxSize(100.0f, 48.0f);
    // Three lines of 16 end exactly at 48.
    EXPECT_EQ(text.GetFittedLayout()->GetLineCount(), 3);

    // Wrapped lines of one paragraph are clipped inside it.
    text.SetText("aa bb cc dd");
    text.SetBoxSize(30.0f, 40.0f);
    // Width 30 wraps the paragraph into four lines of a pair each; the height of 40 keeps the
    // first two.
    EXPECT_EQ(Shape(text.GetFittedLayout()), "xx_/xx_");

    // Fitting a tree without paragraphs gives it one.
    hgexFonts::Layout::BlockPtr bare(hgexFonts::Layout::BlockText::Take());
    hgexFonts::CTextLayoutWrapper& wrapper = font.GetLayoutWrapper();
    // The wrapper, like the builder, works on whatever tree the holder points to and is detached
    // afterwards.
    wrapper.SetHolder(&bare);
    wrapper.Fit(100.0f, 0.0f);
    wrapper.SetHolder(nullptr);
    ASSERT_EQ(bare->ChildCount(), 1u);
    EXPECT_EQ(bare->FirstChild()->GetKind(), Block::kParagraph);
}

// Counts how often the layouts are made anew.
class CountingText : public hgexText
{
  public:
    // Each override bumps its counter, then runs the hgexText behaviour unchanged.
    int relayouts = 0, rebuilds = 0;

  protected:
    void Relayout() override
    {
        ++relayouts;
        hgexText::Relayout();
    }
    void RebuildLayout() override
    {
        ++rebuilds;
        hgexText::RebuildLayout();
    }
};

TEST_F(TextLayout, TextFlagsAndBox)
{
    CountingText counted;
    counted.SetFont(&font);
    counted.SetText("Hello world");
    // Ten glyphs of 10 and one blank of 5 make 105 on one line of 16.
    EXPECT_FLOAT_EQ(counted.GetMeasuredWidth(), 105.0f);
    EXPECT_FLOAT_EQ(counted.GetMeasuredHeight(), 16.0f);

    // The box set first, word wrap second: the text measures the wrapped layout at once.
    counted.SetBoxSize(60.0f, 0.0f);
    // The box alone changes nothing while word wrap is off.
    EXPECT_FLOAT_EQ(counted.GetMeasuredWidth(), 105.0f);
    counted.SetWordWrap(true);
    // Hello with its trailing blank, 55, is the widest wrapped line; two lines of 16 give 32.
    EXPECT_FLOAT_EQ(counted.GetMeasuredWidth(), 55.0f);
    EXPECT_FLOAT_EQ(counted.GetMeasuredHeight(), 32.0f);
    counted.SetWordWrap(false);
    EXPECT_FLOAT_EQ(counted.GetMeasuredWidth(), 105.0f);

    // Setting what is already set does nothing.
    const int relayouts = counted.relayouts, rebuilds = counted.rebuilds;
    counted.SetFont(&font);
    counted.SetLiteralLineBreaks(false);
    counted.SetMultiline(true);
    counted.SetWordWrap(false);
    counted.SetClipToHeight(false);
    // Differences of 5e-8 and 1e-7 are treated as no change, so neither counter moves.
    counted.SetBoxSize(60.0f + 5e-8f, 1e-7f);
    counted.SetSpacing(1.0f + 1e-7f);
    EXPECT_EQ(counted.relayouts, relayouts);
    EXPECT_EQ(counted.rebuilds, rebuilds);
    counted.SetSpacing(2.0f);
    EXPECT_EQ(counted.relayouts, relayouts + 1) << "a real parameter change lays out again";
    // Word wrap is off, so the one line now takes 16 x 2 = 32.
    EXPECT_FLOAT_EQ(counted.GetMeasuredHeight(), 32.0f);

    counted.SetMultiline(false);
    counted.SetText("one\ntwo");
    // "one" is three glyphs of 10.
    EXPECT_FLOAT_EQ(counted.GetMeasuredWidth(), 30.0f) << "only the first line is laid out";

    // Without a font there is no layout, and the measured width falls to zero.
    counted.SetFont(nullptr);
    EXPECT_FALSE(counted.GetRawLayout());
    EXPECT_FLOAT_EQ(counted.GetMeasuredWidth(), 0.0f);
}

} // namespace
