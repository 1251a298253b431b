/*
 * Fills the holder's layout tree from a UTF-16 text. Build hands the text to a TextAnalyzer, which
 * reports each token back through OnToken. Blank and symbol runs become a BlockSymbols word
 * holding one BlockSymbol per character that has a glyph. Line-break runs become paragraphs and
 * lines. The root is made on first need, and m_text points at the text only while Build runs, so
 * that token offsets can be looked up in it.
 */
#include "text/CTextLayoutBuilder.h"

#include "text/CFontSymbolMap.h"
#include "text/LayoutBlocks.h"

namespace hgexFonts
{

using namespace Layout;

void CTextLayoutBuilder::Build(ptrdiff_t length, const char16_t* text)
{
    if (!m_map || !m_holder || !text)
        return;
    m_text = text;
    TextAnalyzer analyzer(text, length);
    // With multiline off, Next runs only once; OnToken also answers false at a line break in that
    // mode.
    if (!m_multiline)
        analyzer.Next(*this);
    else
        while (!analyzer.AtEnd())
            analyzer.Next(*this);
    // Cleared so that no pointer into the caller's text outlives the call.
    m_text = nullptr;
}

bool CTextLayoutBuilder::OnToken(const TextAnalyzer::Token& token)
{
    switch (token.kind)
    {
    case TextAnalyzer::kBlanks:
    case TextAnalyzer::kSymbols:
        AddSymbols(token.start, token.end);
        return true;
    case TextAnalyzer::kLineBreaks:
        if (!m_multiline)
            return false;
        if (m_literalLineBreaks)
            AddSymbols(token.start, token.end);
        else
            AddLineBreaks(ptrdiff_t(token.end - token.start));
        return true;
    default:
        return true;
    }
}

Block* CTextLayoutBuilder::EnsureRoot()
{
    if (!*m_holder)
        m_holder->reset(BlockText::Take());
    return m_holder->get();
}

void CTextLayoutBuilder::AppendNew(Block& parent, Block* block)
{
    if (block)
        Attach(parent, block);
}

void CTextLayoutBuilder::AddSymbols(size_t start, size_t end)
{
    Block* root = EnsureRoot();
    BlockSymbols* word = BlockSymbols::Take();
    if (!root || !word || !Attach(*root, word))
        return;
    for (size_t i = start; i < end; ++i)
    {
        const GlyphInfo* glyph = m_map->GetGlyph(m_text[i]);
        if (!glyph)
            continue;
        if (BlockSymbol* symbol = BlockSymbol::Take())
        {
            symbol->SetGlyph(glyph);
            Attach(*word, symbol);
        }
    }
}

void CTextLayoutBuilder::AddLineBreaks(ptrdiff_t count)
{
    if (count < 0)
        return;
    Block* root = EnsureRoot();
    if (!root)
        return;
    AppendNew(*root, BlockParagraph::Take());
    // A run of 3 breaks gives a paragraph, then two lines that land in it, then a further
    // paragraph for the text that follows.
    if (count == 1)
        return;
    for (ptrdiff_t i = 0; i < count - 1; ++i)
        AppendNew(*root, BlockLine::Take()); // lands in the last paragraph
    AppendNew(*root, BlockParagraph::Take());
}

} // namespace hgexFonts
